#pragma once
// Told about a UART line's received and sent data and its errors.
#include <cstdint>

namespace IOPI {

class IUartDeviceCB {
public:
    enum EError : int32_t {
        eError_None = 0,
        eError_Parity = 1,
        eError_Frame = 2,
        eError_Overrun = 3,
        eError_Break = 4,
        eError_BufferOverflow = 5,
    };

    virtual ~IUartDeviceCB() = default;
    virtual void onError(int32_t code) = 0;
    virtual void onDataReceived() = 0;
    virtual void onDataSent() = 0;
};

}  // namespace IOPI
