#pragma once
// Events of the power-down observer. The power-down event comes from the
// global allocation, the others from pools of their own.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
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

// Carries a share of the prepare-terminate token, released with the event.
class evPDODeInit : public OMTypedEvent<evPDODeInit, evPDODeInit_id, MMU::CEventPool<8>> {
public:
    explicit evPDODeInit(SYMI::CConfirmationTokenPtr token) : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};

class evPDOPowerDown : public OMTypedEvent<evPDOPowerDown, evPDOPowerDown_id> {};

class evPDORegister : public OMTypedEvent<evPDORegister, evPDORegister_id, MMU::CEventPool<8>> {
public:
    explicit evPDORegister(PDOI::IPowerDownCB* callback) : callback(callback) {}
    PDOI::IPowerDownCB* callback;
};

class evPDOStart : public OMTypedEvent<evPDOStart, evPDOStart_id, MMU::CEventPool<8>> {};

}  // namespace PDOOM2
