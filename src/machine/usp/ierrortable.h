#pragma once
// The texts of the error and warning codes.
#include <cstdint>
#include <string>

namespace USP {

class IErrorTable {
public:
    virtual ~IErrorTable() = default;
    virtual const std::string& getErrorText(int32_t code) = 0;
    virtual const std::string& getWarningText(int32_t code) = 0;
};

}  // namespace USP
