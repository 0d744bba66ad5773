#pragma once
// An attribute of one plain value; a temporary over a member of its object.
#include <string>

#include "seri/iserializable.h"

namespace SERI {

class IStreamer;

class ISimpleAttribute : public ISerializable {
public:
    // The name must outlive the attribute (a literal).
    explicit ISimpleAttribute(const char* name);
    ~ISimpleAttribute() override;

    const char* getName() override { return name_; }
    virtual void accept(IStreamer* streamer);
    // A new attribute of the same kind over the same member, owned by the caller.
    virtual ISimpleAttribute* clone() { return nullptr; }
    virtual bool isDefault() { return false; }
    virtual bool isAlwaysWritten() = 0;

    void setAlias(const std::string& alias) { alias_ = alias; }
    const std::string& getAlias() const { return alias_; }

private:
    std::string alias_;
    const char* name_;
};

}  // namespace SERI
