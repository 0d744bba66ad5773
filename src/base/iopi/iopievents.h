#pragma once
// Framework events of the IO point package; each class comes from a pool of
// its own named after the class.
#include <cstddef>
#include <cstdint>

#include "framework/omevent.h"

namespace IOPI {

enum : int16_t {
    evIOPIOnStepperMotorInterrupt_id = 7401,
    evIOPINewOrder_id = 7402,
    evIOPIOrderSent_id = 7403,
    evIOPIBufferReleased_id = 7404,
    evIOPIConnected_id = 7405,
    evIOPIDisconnected_id = 7406,
    evIOPIReceived_id = 7407,
    evIOPIUARTReceived_id = 7408,
    evIOPIOnInterrupt_id = 7409,
    evIOPIUartDataSent_id = 7410,
    evIOPIUartDataReceived_id = 7411,
    evIOPITest123_id = 7412,
};

// Declares the pool operators of one event class (defined in iopievents.cpp).
#define TQX_IOPI_EVENT_POOL                      \
public:                                          \
    static void* operator new(std::size_t size); \
    static void operator delete(void* block, std::size_t size);

template <int16_t Id>
class CIopiEvent : public OMEvent {
public:
    static constexpr int16_t kId = Id;
    CIopiEvent() : OMEvent(0, nullptr) { setId(Id); }
    bool isTypeOf(int16_t id) const override { return id == Id; }
};

class evIOPIOnStepperMotorInterrupt : public CIopiEvent<evIOPIOnStepperMotorInterrupt_id> {
    TQX_IOPI_EVENT_POOL
};

class evIOPINewOrder : public CIopiEvent<evIOPINewOrder_id> {
    TQX_IOPI_EVENT_POOL
    evIOPINewOrder(int32_t first = 0, int32_t second = 0) : first(first), second(second) {}
    int32_t first;
    int32_t second;
};

class evIOPIOrderSent : public CIopiEvent<evIOPIOrderSent_id> {
    TQX_IOPI_EVENT_POOL
    explicit evIOPIOrderSent(int32_t value = 0) : value(value) {}
    int32_t value;
};

class evIOPIBufferReleased : public CIopiEvent<evIOPIBufferReleased_id> {
    TQX_IOPI_EVENT_POOL
    explicit evIOPIBufferReleased(int32_t value = 0) : value(value) {}
    int32_t value;
};

class evIOPIConnected : public CIopiEvent<evIOPIConnected_id> {
    TQX_IOPI_EVENT_POOL
};

class evIOPIDisconnected : public CIopiEvent<evIOPIDisconnected_id> {
    TQX_IOPI_EVENT_POOL
};

class evIOPIReceived : public CIopiEvent<evIOPIReceived_id> {
    TQX_IOPI_EVENT_POOL
    explicit evIOPIReceived(int32_t count = 0) : count(count) {}
    int32_t count;
};

class evIOPIUARTReceived : public CIopiEvent<evIOPIUARTReceived_id> {
    TQX_IOPI_EVENT_POOL
};

class evIOPIOnInterrupt : public CIopiEvent<evIOPIOnInterrupt_id> {
    TQX_IOPI_EVENT_POOL
};

class evIOPIUartDataSent : public CIopiEvent<evIOPIUartDataSent_id> {
    TQX_IOPI_EVENT_POOL
};

class evIOPIUartDataReceived : public CIopiEvent<evIOPIUartDataReceived_id> {
    TQX_IOPI_EVENT_POOL
};

class evIOPITest123 : public CIopiEvent<evIOPITest123_id> {
    TQX_IOPI_EVENT_POOL
};

#undef TQX_IOPI_EVENT_POOL

}  // namespace IOPI
