#pragma once
// Events of the module link: the UART point's completions, posted to the "EMM" thread.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace EMM {

enum : int16_t { evEMMUartReceive_id = 26801, evEMMUartError_id = 26802 };

// The open read is complete; request names the request it was armed for.
class evEMMUartReceive : public OMTypedEvent<evEMMUartReceive, evEMMUartReceive_id, MMU::CEventPool<8>> {
public:
    explicit evEMMUartReceive(uint32_t request) : request(request) {}
    uint32_t request;
};

class evEMMUartError : public OMTypedEvent<evEMMUartError, evEMMUartError_id, MMU::CEventPool<8>> {
public:
    explicit evEMMUartError(int32_t code) : code(code) {}
    int32_t code;
};

}  // namespace EMM
