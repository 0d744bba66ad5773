#pragma once
// Process-wide reporter of streaming errors: an installed callback, else a
// Warning record of "SERI".
#include <cstdint>

namespace SERI {

class CStreamingError {
public:
    using Callback = void (*)(int32_t position, const char* text);

    static void reportBadFormat(int32_t position, const char* text);
    static void reportReadWriteError(int32_t position, const char* text);
    // Installing twice or installing null is a broken precondition.
    static void setBadFormatCallback(Callback callback);
    static void setReadWriteCallback(Callback callback);
};

}  // namespace SERI
