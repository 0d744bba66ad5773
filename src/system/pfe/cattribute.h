#pragma once
// One attribute of an expression in the namespace file ("Attribute"): a type
// ("Float", "UnsignedInteger", "String", "Text", "Reference") and a value text.
#include <cstdint>
#include <string>

#include "seri/icomplextype.h"

namespace PFE {

class CAttribute : public SERI::IComplexType {
public:
    CAttribute() = default;
    CAttribute(std::string type, std::string value) : type_(std::move(type)), value_(std::move(value)) {}

    const char* getClassName() override { return "Attribute"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Each accessor is fatal for an attribute of another type. The numbers take
    // the text's leading numeric part (0 without one); whole tells whether the
    // text was a number as a whole (trailing blanks allowed).
    double getFloat(bool* whole = nullptr) const;
    uint32_t getUnsigned(bool* whole = nullptr) const;
    // "String", "Text" or "Reference".
    const std::string& getString() const;

    const std::string& getType() const { return type_; }
    const std::string& getValueText() const { return value_; }

private:
    uint16_t id_ = 1;
    std::string type_;
    std::string value_;
};

}  // namespace PFE
