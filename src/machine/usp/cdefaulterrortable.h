#pragma once
// The built-in texts of the error and warning codes. Process-wide.
#include <cstdint>
#include <map>
#include <string>

#include "usp/ierrortable.h"

namespace USP {

class CDefaultErrorTable : public IErrorTable {
public:
    static void createInstance();
    static CDefaultErrorTable* getInstance();
    static void deleteInstance();

    // "unknown error" / "unknown warning" for a code without text.
    const std::string& getErrorText(int32_t code) override;
    const std::string& getWarningText(int32_t code) override;

    // A code already present keeps its first text.
    void addError(int32_t code, const char* text);
    void addWarning(int32_t code, const char* text);
    void fill();

private:
    void fillErrors();
    void fillWarnings();

    std::map<int32_t, std::string> errors_;
    std::map<int32_t, std::string> warnings_;
};

}  // namespace USP
