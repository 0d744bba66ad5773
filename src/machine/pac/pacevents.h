#pragma once
// Events of the parameter controller, posted by the serial protocol's callbacks.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace PAC {

enum : int16_t {
    evPACSerialProtokollConnectionFailed_id = 1001,
    evPACSerialProtokollReceived_id = 1002,
    evPACSerialProtokollSent_id = 1003,
};

class evPACSerialProtokollConnectionFailed
    : public OMTypedEvent<evPACSerialProtokollConnectionFailed, evPACSerialProtokollConnectionFailed_id,
                          MMU::CEventPool<16>> {};

class evPACSerialProtokollReceived
    : public OMTypedEvent<evPACSerialProtokollReceived, evPACSerialProtokollReceived_id, MMU::CEventPool<8>> {};

class evPACSerialProtokollSent
    : public OMTypedEvent<evPACSerialProtokollSent, evPACSerialProtokollSent_id, MMU::CEventPool<8>> {};

}  // namespace PAC
