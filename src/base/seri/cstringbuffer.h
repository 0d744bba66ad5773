#pragma once
// The target that the buffer writers append to, with its threshold callback.
#include <cstdint>
#include <string>

namespace SERI {

class IStringBufferCB;

struct CStringBuffer {
    CStringBuffer(std::string* target, IStringBufferCB* callback, int32_t threshold);

    // Appends; with notify set, calls the callback once the target has reached
    // the threshold (never from inside the callback).
    void append(const char* data, int32_t length, bool notify);
    int32_t getLength() const { return static_cast<int32_t>(target->size()); }

    std::string* target;
    bool inCallback = false;
    int32_t threshold;
    IStringBufferCB* callback;
};

}  // namespace SERI
