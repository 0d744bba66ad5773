#include "ver/cversioninfo.h"

#include <cstdio>

#include "fatal/assertionfailed.h"

namespace VER {

namespace {
constexpr int kShortMax = 80;
constexpr int kLongMax = 160;
}  // namespace

CVersionInfo::CVersionInfo(const std::string& name, uint16_t major, uint16_t minor, uint16_t patch, int32_t revision)
    : patch_(patch), minor_(minor), major_(major), name_(name), revision_(revision) {
    TQX_CHECK(major < 100);
    TQX_CHECK(minor < 100);
    TQX_CHECK(patch < 100);
}

std::string CVersionInfo::toString() const {
    char text[kShortMax + 1];
    const int n = std::snprintf(text, sizeof text, "%s_V%02u.%02u.%02u", name_.c_str(), unsigned{major_},
                                unsigned{minor_}, unsigned{patch_});
    TQX_CHECK(n >= 0 && n <= kShortMax);
    return text;
}

std::string CVersionInfo::toLongString() const {
    char text[kLongMax + 1];
    const int n = std::snprintf(text, sizeof text, "%s_V%02u.%02u.%02u Rev: %d %s %s", name_.c_str(), unsigned{major_},
                                unsigned{minor_}, unsigned{patch_}, static_cast<int>(revision_), __DATE__, __TIME__);
    TQX_CHECK(n >= 0 && n <= kLongMax);
    return text;
}

CVersionInfo CVersionInfo::application() {
    return CVersionInfo(kApplicationName, kApplicationMajor, kApplicationMinor, kApplicationPatch,
                        kApplicationRevision);
}

}  // namespace VER
