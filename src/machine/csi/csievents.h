#pragma once
// Events of the remote script interpreter and its port-22 handler; each class
// takes its blocks from a pool of 8 of its own.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace CSI {

enum : int16_t {
    evCSIOnStreamError_id = 30601,
    evCSIOnStreamReceived_id = 30602,
    evCSIOnStreamSent_id = 30603,
    evCSIdoPrepareTerminate_id = 30604,
    evCSIOnAbortStreamReceived_id = 30605,
    evCSIOnAbortStreamSent_id = 30606,
    evCSIOnAbortStreamError_id = 30607,
};

class evCSIOnStreamError : public OMTypedEvent<evCSIOnStreamError, evCSIOnStreamError_id, MMU::CEventPool<8>> {};

class evCSIOnStreamReceived : public OMTypedEvent<evCSIOnStreamReceived, evCSIOnStreamReceived_id, MMU::CEventPool<8>> {
};

class evCSIOnStreamSent : public OMTypedEvent<evCSIOnStreamSent, evCSIOnStreamSent_id, MMU::CEventPool<8>> {};

class evCSIdoPrepareTerminate
    : public OMTypedEvent<evCSIdoPrepareTerminate, evCSIdoPrepareTerminate_id, MMU::CEventPool<8>> {};

class evCSIOnAbortStreamReceived
    : public OMTypedEvent<evCSIOnAbortStreamReceived, evCSIOnAbortStreamReceived_id, MMU::CEventPool<8>> {};

class evCSIOnAbortStreamSent
    : public OMTypedEvent<evCSIOnAbortStreamSent, evCSIOnAbortStreamSent_id, MMU::CEventPool<8>> {};

class evCSIOnAbortStreamError
    : public OMTypedEvent<evCSIOnAbortStreamError, evCSIOnAbortStreamError_id, MMU::CEventPool<8>> {};

}  // namespace CSI
