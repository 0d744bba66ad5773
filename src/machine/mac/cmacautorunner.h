#pragma once
// The start-up file "PC_CARD\AppData\autorun.xml": run mode, sub-mode and script.
#include <cstdint>
#include <string>

namespace MAC {

class CMACAutorunner {
public:
    static constexpr const char* kClassName = "autorunner";
    static constexpr const char* kFileName = "PC_CARD\\AppData\\autorun.xml";

    // Reads the object from the file (below the working folder); false when the
    // file cannot be opened or read.
    bool load();
    bool loadText(const std::string& text);
    // Both names found (run modes 0-8, sub-modes 0-162; an empty SubMode is "Idle").
    bool getModes(int32_t& runMode, int32_t& subMode) const;
    // Starts the script; false when there is none or it cannot be run.
    bool runScript() const;

    const std::string& getMainMode() const { return mainMode_; }
    const std::string& getSubMode() const { return subMode_; }
    const std::string& getScript() const { return script_; }

private:
    std::string mainMode_;
    std::string subMode_;
    std::string script_;
};

}  // namespace MAC
