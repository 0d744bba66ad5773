/*
 * Gives each event class its id and its pool through one template alias, so a class body holds
 * only the values the event carries. A sender passes the values to the constructor and the
 * receiver reads them from public fields. The constant at the end takes three of the classes
 * through prepareEventClasses when it is initialised; being inline, it is one object however many
 * sources include the header.
 */
#pragma once
// Framework events of the IO point package; each class comes from a pool of
// its own named after the class (8 blocks unless given).
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace IOPI {

// Each id belongs to just one class below. A new value must be unused and fit int16_t, the type of
// the alias's Id parameter.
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

// Self is the event class itself, handed to its own base, so a class written after the pattern of
// another must change both Self and the id.
template <class Self, int16_t Id, uint16_t Blocks = 8>
using CIopiEvent = OMTypedEvent<Self, Id, MMU::CEventPool<Blocks>>;

class evIOPIOnStepperMotorInterrupt
    : public CIopiEvent<evIOPIOnStepperMotorInterrupt, evIOPIOnStepperMotorInterrupt_id> {};

class evIOPINewOrder : public CIopiEvent<evIOPINewOrder, evIOPINewOrder_id> {
public:
    // With the defaults, evIOPINewOrder(5) carries 5 in first and 0 in second.
    evIOPINewOrder(int32_t first = 0, int32_t second = 0) : first(first), second(second) {}
    int32_t first;
    int32_t second;
};

class evIOPIOrderSent : public CIopiEvent<evIOPIOrderSent, evIOPIOrderSent_id> {
public:
    explicit evIOPIOrderSent(int32_t value = 0) : value(value) {}
    int32_t value;
};

class evIOPIBufferReleased : public CIopiEvent<evIOPIBufferReleased, evIOPIBufferReleased_id> {
public:
    explicit evIOPIBufferReleased(int32_t value = 0) : value(value) {}
    int32_t value;
};

class evIOPIConnected : public CIopiEvent<evIOPIConnected, evIOPIConnected_id> {};
class evIOPIDisconnected : public CIopiEvent<evIOPIDisconnected, evIOPIDisconnected_id> {};

class evIOPIReceived : public CIopiEvent<evIOPIReceived, evIOPIReceived_id> {
public:
    explicit evIOPIReceived(int32_t count = 0) : count(count) {}
    int32_t count;
};

class evIOPIUARTReceived : public CIopiEvent<evIOPIUARTReceived, evIOPIUARTReceived_id> {};
class evIOPIOnInterrupt : public CIopiEvent<evIOPIOnInterrupt, evIOPIOnInterrupt_id, 64> {};
class evIOPIUartDataSent : public CIopiEvent<evIOPIUartDataSent, evIOPIUartDataSent_id> {};
class evIOPIUartDataReceived : public CIopiEvent<evIOPIUartDataReceived, evIOPIUartDataReceived_id> {};
class evIOPITest123 : public CIopiEvent<evIOPITest123, evIOPITest123_id> {};

// Classes no code sends: their pools are built all the same.
inline const bool kUnsentEventPools = prepareEventClasses<evIOPIConnected, evIOPIDisconnected, evIOPITest123>();

}  // namespace IOPI
