#pragma once
// The send side of a line.
#include <cstdint>

namespace IOPI {

class IStreamWriter {
public:
    virtual ~IStreamWriter() = default;
    // Bytes still waiting to be sent.
    virtual int32_t getPendingCount() { return 0; }
    // Called after start of the line; the stream may be used only when it answers true.
    virtual bool isReady() = 0;
    virtual void configure(int32_t, int32_t) {}
    // Queues count bytes and answers how many it took; the line's onDataSent
    // follows when they are sent.
    virtual int32_t write(const char* data, int32_t count) = 0;
};

}  // namespace IOPI
