#pragma once
// Events of the power-down observer. The power-down event comes from the
// global allocation, the others from pools of their own.
#include <cstddef>
#include <cstdint>

#include "framework/omevent.h"
#include "symi/cconfirmationtoken.h"

namespace PDOI {
class IPowerDownCB;
}

namespace PDOOM2 {

enum : int16_t {
    evPDODeInit_id = 15201,
    evPDOPowerDown_id = 15202,
    evPDORegister_id = 15203,
    evPDOUnregister_id = 15204,  // unregistering takes effect at once: no event
    evPDOStart_id = 15205,
};

template <int16_t Id>
class CPdoEvent : public OMEvent {
public:
    static constexpr int16_t kId = Id;
    CPdoEvent() : OMEvent(0, nullptr) { setId(Id); }
    bool isTypeOf(int16_t id) const override { return id == Id; }
};

#define TQX_PDO_EVENT_POOL                       \
public:                                          \
    static void* operator new(std::size_t size); \
    static void operator delete(void* block, std::size_t size);

// Carries a share of the prepare-terminate token, released with the event.
class evPDODeInit : public CPdoEvent<evPDODeInit_id> {
    TQX_PDO_EVENT_POOL
    explicit evPDODeInit(SYMI::CConfirmationTokenPtr token) : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};

class evPDOPowerDown : public CPdoEvent<evPDOPowerDown_id> {
public:
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block, std::size_t) { ::operator delete(block); }
};

class evPDORegister : public CPdoEvent<evPDORegister_id> {
    TQX_PDO_EVENT_POOL
    explicit evPDORegister(PDOI::IPowerDownCB* callback) : callback(callback) {}
    PDOI::IPowerDownCB* callback;
};

class evPDOStart : public CPdoEvent<evPDOStart_id> {
    TQX_PDO_EVENT_POOL
};

#undef TQX_PDO_EVENT_POOL

}  // namespace PDOOM2
