#pragma once
// The events of the data-exchange service, each with a pool of its own.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace ADX {

enum : int16_t {
    evADXStart_id = 2801,
    evADXDataReceived_id = 2802,
    evADXCommError_id = 2803,
    evADXCommandReceived_id = 2804,
    evADXInvalidCommand_id = 2805,
    evADXErrorRecovered_id = 2806,
    evADXCommandDone_id = 2807,
    evADXTimeout_id = 2808,
};

class evADXStart : public OMTypedEvent<evADXStart, evADXStart_id, MMU::CEventPool<8>> {};
class evADXDataReceived : public OMTypedEvent<evADXDataReceived, evADXDataReceived_id, MMU::CEventPool<8>> {};
class evADXCommError : public OMTypedEvent<evADXCommError, evADXCommError_id, MMU::CEventPool<8>> {};
class evADXCommandReceived : public OMTypedEvent<evADXCommandReceived, evADXCommandReceived_id, MMU::CEventPool<8>> {};
class evADXInvalidCommand : public OMTypedEvent<evADXInvalidCommand, evADXInvalidCommand_id, MMU::CEventPool<8>> {};
class evADXErrorRecovered : public OMTypedEvent<evADXErrorRecovered, evADXErrorRecovered_id, MMU::CEventPool<8>> {};
class evADXTimeout : public OMTypedEvent<evADXTimeout, evADXTimeout_id, MMU::CEventPool<8>> {};

// The end of a command. serial names the command it reports (0: the service's
// own report, which always counts); a report of a command the service no
// longer holds is dropped.
class evADXCommandDone : public OMTypedEvent<evADXCommandDone, evADXCommandDone_id, MMU::CEventPool<8>> {
public:
    evADXCommandDone(bool success, uint32_t serial) : success(success), serial(serial) {}
    bool success;
    uint32_t serial;
};

}  // namespace ADX
