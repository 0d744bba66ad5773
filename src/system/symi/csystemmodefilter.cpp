/*
 * Parses comma-separated mode names into number lists and tests modes against them. Run modes and
 * sub-modes share one parser but keep separate flags and lists, so each can be restricted alone.
 */
#include "symi/csystemmodefilter.h"

#include <algorithm>

#include "symi/erunmodes.h"
#include "symi/symitrace.h"
#include "ver/textutilities.h"

namespace SYMI {

namespace {

// Unknown names are traced and skipped: if "A" maps to 3 and "B" is unknown, "A, B" leaves {3} and
// returns true. With no valid name the result is false, and the filter then matches nothing,
// because all is false and the list is empty.
template <typename Find>
bool parseList(const std::string& text, bool& all, std::list<int32_t>& list, Find find, const char* kind) {
    // Cleared first, so a second parse replaces the earlier selection.
    list.clear();
    if (text.empty() || text == "*") {
        all = true;
        return true;
    }
    all = false;
    std::list<std::string> parts;
    VER::splitString(text, ",", parts);
    for (std::string& part : parts) {
        VER::trimString(part);
        const int32_t number = find(part);
        if (number >= 0) {
            list.push_back(number);
        } else {
            trace(TCSI::TL_ERROR, std::string(kind) + ": " + part + " is not a valid " + kind + "!");
        }
    }
    return !list.empty();
}

}  // namespace

bool CSystemModeFilter::parseRunModes(const std::string& text) {
    return parseList(
        text, allRunModes_, runModes_, [](const std::string& n) { return findRunMode(n); }, "RunMode");
}

bool CSystemModeFilter::parseSubModes(const std::string& text) {
    return parseList(
        text, allSubModes_, subModes_, [](const std::string& n) { return findSubMode(n); }, "SubMode");
}

// With the all flag set, any number matches, even one that names no mode.
bool CSystemModeFilter::containsRunMode(int32_t runMode) const {
    return allRunModes_ || std::find(runModes_.begin(), runModes_.end(), runMode) != runModes_.end();
}

bool CSystemModeFilter::containsSubMode(int32_t subMode) const {
    return allSubModes_ || std::find(subModes_.begin(), subModes_.end(), subMode) != subModes_.end();
}

}  // namespace SYMI
