#include "exmi/ctqx_memorypoollow.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_MemoryPoolLow::CTQX_MemoryPoolLow(const char* poolName, int32_t freeCount)
    : IException(11, "Memory Pool low", WARNING), freeCount_(freeCount), poolName_(poolName ? poolName : "") {}

void CTQX_MemoryPoolLow::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_MemoryPoolLow(this);
}

}  // namespace EXMI
