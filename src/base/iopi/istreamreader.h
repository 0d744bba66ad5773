#pragma once
// The receive side of a line.
#include <cstdint>

namespace IOPI {

class IStreamReader {
public:
    virtual ~IStreamReader() = default;
    virtual int32_t getPos() = 0;
    // Called after start of the line; the stream may be used only when it answers true.
    virtual bool isReady() = 0;
    // Copies up to count received bytes and answers how many. When fewer were
    // there the request stays open and the rest is filled as bytes arrive; the
    // line's onDataReceived follows once the request is complete.
    virtual int32_t read(char* buffer, uint32_t count) = 0;
    virtual void configure(int32_t, int32_t) {}
};

}  // namespace IOPI
