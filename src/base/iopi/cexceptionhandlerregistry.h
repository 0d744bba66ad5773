#pragma once
// Process-wide handlers for line faults that a UART driver reports; index 1
// is the serial buffer overflow.
#include <cstdint>

namespace IOPI {

class CExceptionHandlerRegistry {
public:
    using Handler = void (*)();
    static constexpr uint32_t kHandlerCount = 2;
    static constexpr uint32_t kSerialBufferOverflow = 1;

    // Stores handler at index when that place is still empty (the first
    // registration wins); fatal for an index above 1.
    static void registerHandler(uint32_t index, Handler handler);
    // Calls the handler at index when one is stored; fatal for an index above 1.
    static void invokeHandler(uint32_t index);
};

}  // namespace IOPI
