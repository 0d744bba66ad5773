#pragma once
// The application's name and version, formatted for titles, traces and file names.
#include <cstdint>
#include <string>

namespace VER {

class CVersionInfo {
public:
    // Fatal when major, minor or patch is 100 or more.
    CVersionInfo(const std::string& name, uint16_t major, uint16_t minor, uint16_t patch, int32_t revision);

    // "<name>_V<major>.<minor>.<patch>", each number at least two digits; at most 80 characters.
    std::string toString() const;
    // toString() followed by " Rev: <revision> <build date> <build time>"; at most 160 characters.
    std::string toLongString() const;

    uint16_t getMajor() const { return major_; }
    uint16_t getMinor() const { return minor_; }
    uint16_t getPatch() const { return patch_; }
    int32_t getRevision() const { return revision_; }
    const std::string& getName() const { return name_; }

    // The application's own record.
    static constexpr const char* kApplicationName = "EmulatorCorvane612";
    static constexpr uint16_t kApplicationMajor = 34;
    static constexpr uint16_t kApplicationMinor = 24;
    static constexpr uint16_t kApplicationPatch = 20;
    static constexpr int32_t kApplicationRevision = 7228;
    static CVersionInfo application();

private:
    uint16_t patch_;
    uint16_t minor_;
    uint16_t major_;
    std::string name_;
    int32_t revision_;
};

}  // namespace VER
