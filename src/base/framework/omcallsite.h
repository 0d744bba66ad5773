#pragma once
// The file and line of a call, taken where the call is written (a default argument of the
// callee). std::source_location does the same but is not available to every compiler the
// fuzz targets are built with.
#include <cstdint>

struct OMCallSite {
    const char* file;
    int32_t line;

    static constexpr OMCallSite current(const char* file = __builtin_FILE(), int32_t line = __builtin_LINE()) {
        return OMCallSite{file, line};
    }
};
