#pragma once
// The events of the add-on device link, its application scripts and its controller.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace KWL {

enum : int16_t {
    evPACSerialProtokollConnectionFailed_id = 28601,
    evPACSerialProtokollReceived_id = 28602,
    evPACSerialProtokollSent_id = 28603,
    evKWLDataReceived_id = 28604,
    evKWLDataSent_id = 28605,
    evKWLStreamError_id = 28606,
    evKWLStartOfPackageReceived_id = 28607,
    evKWLPackeReceived_id = 28608,
    evKWLStart_id = 28610,
    evKWLStop_id = 28611,
    evKWLScriptTerminated_id = 28612,
};

class evPACSerialProtokollConnectionFailed
    : public OMTypedEvent<evPACSerialProtokollConnectionFailed, evPACSerialProtokollConnectionFailed_id,
                          MMU::CEventPool<16>> {};
class evPACSerialProtokollReceived
    : public OMTypedEvent<evPACSerialProtokollReceived, evPACSerialProtokollReceived_id, MMU::CEventPool<8>> {};
class evPACSerialProtokollSent
    : public OMTypedEvent<evPACSerialProtokollSent, evPACSerialProtokollSent_id, MMU::CEventPool<8>> {};

class evKWLDataReceived : public OMTypedEvent<evKWLDataReceived, evKWLDataReceived_id, MMU::CEventPool<8>> {};
class evKWLDataSent : public OMTypedEvent<evKWLDataSent, evKWLDataSent_id, MMU::CEventPool<8>> {};
class evKWLStreamError : public OMTypedEvent<evKWLStreamError, evKWLStreamError_id, MMU::CEventPool<64>> {
public:
    explicit evKWLStreamError(int32_t code) : code(code) {}
    int32_t code;
};
class evKWLStartOfPackageReceived
    : public OMTypedEvent<evKWLStartOfPackageReceived, evKWLStartOfPackageReceived_id, MMU::CEventPool<8>> {};
class evKWLPackeReceived : public OMTypedEvent<evKWLPackeReceived, evKWLPackeReceived_id, MMU::CEventPool<8>> {};
class evKWLStart : public OMTypedEvent<evKWLStart, evKWLStart_id, MMU::CEventPool<8>> {};
class evKWLStop : public OMTypedEvent<evKWLStop, evKWLStop_id, MMU::CEventPool<8>> {};
class evKWLScriptTerminated : public OMTypedEvent<evKWLScriptTerminated, evKWLScriptTerminated_id, MMU::CEventPool<8>> {
};

}  // namespace KWL
