#pragma once
// A set of run modes and sub-modes parsed from comma-separated lists of names.
#include <cstdint>
#include <list>
#include <string>

namespace SYMI {

class CSystemModeFilter {
public:
    // An empty text or "*" selects every run mode; unknown names are traced
    // and skipped. False only when nothing was selected.
    bool parseRunModes(const std::string& text);
    bool parseSubModes(const std::string& text);

    bool containsRunMode(int32_t runMode) const;
    bool containsSubMode(int32_t subMode) const;

private:
    bool allRunModes_ = false;
    std::list<int32_t> runModes_;
    bool allSubModes_ = false;
    std::list<int32_t> subModes_;
};

}  // namespace SYMI
