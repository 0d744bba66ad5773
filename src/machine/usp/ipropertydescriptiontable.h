#pragma once
// Help texts of the parameters that switch pattern functions on.
#include <cstdint>
#include <string>

namespace USP {

class IPropertyDescriptionTable {
public:
    virtual const std::string& getPropertyDescription(int32_t parameterId) = 0;

protected:
    ~IPropertyDescriptionTable() = default;
};

}  // namespace USP
