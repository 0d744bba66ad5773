#pragma once
// Events of the message controller's two port owners, posted by the port callbacks.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace MGC {

enum : int16_t {
    evMGCReceiverSerialProtokollConnectionFailed_id = 29001,
    evMGCReceiverSerialProtokollReceived_id = 29002,
    evMGCReceiverSerialProtokollSent_id = 29003,
    evMGCSenderSerialProtokollConnectionFailed_id = 29004,
    evMGCSenderSerialProtokollReceived_id = 29005,
    evMGCSenderSerialProtokollSent_id = 29006,
};

class evMGCReceiverSerialProtokollConnectionFailed
    : public OMTypedEvent<evMGCReceiverSerialProtokollConnectionFailed, evMGCReceiverSerialProtokollConnectionFailed_id,
                          MMU::CEventPool<16>> {};
class evMGCReceiverSerialProtokollReceived
    : public OMTypedEvent<evMGCReceiverSerialProtokollReceived, evMGCReceiverSerialProtokollReceived_id,
                          MMU::CEventPool<8>> {};
class evMGCReceiverSerialProtokollSent
    : public OMTypedEvent<evMGCReceiverSerialProtokollSent, evMGCReceiverSerialProtokollSent_id, MMU::CEventPool<8>> {};
class evMGCSenderSerialProtokollConnectionFailed
    : public OMTypedEvent<evMGCSenderSerialProtokollConnectionFailed, evMGCSenderSerialProtokollConnectionFailed_id,
                          MMU::CEventPool<16>> {};
class evMGCSenderSerialProtokollReceived
    : public OMTypedEvent<evMGCSenderSerialProtokollReceived, evMGCSenderSerialProtokollReceived_id,
                          MMU::CEventPool<8>> {};
class evMGCSenderSerialProtokollSent
    : public OMTypedEvent<evMGCSenderSerialProtokollSent, evMGCSenderSerialProtokollSent_id, MMU::CEventPool<8>> {};

}  // namespace MGC
