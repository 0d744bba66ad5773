#pragma once
// Base of the collection and map attributes.
#include <cstdint>
#include <string>

#include "seri/iserializable.h"

namespace SERI {

class IStreamer;

class ICollectionAttribute : public ISerializable {
public:
    ICollectionAttribute(const std::string& name, int32_t size);

    const char* getName() override { return name_.c_str(); }
    virtual void accept(IStreamer* streamer);

    int32_t getSize() const { return size_; }
    void setSize(int32_t size) { size_ = size; }

    // False when the XML forms may leave the collection out (a read then
    // leaves the container as it is).
    bool isAlwaysWritten() const { return alwaysWritten_; }
    void setAlwaysWritten(bool alwaysWritten) { alwaysWritten_ = alwaysWritten; }

private:
    std::string name_;
    int32_t size_;
    bool alwaysWritten_ = true;
};

}  // namespace SERI
