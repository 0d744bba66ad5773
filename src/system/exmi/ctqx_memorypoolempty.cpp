#include "exmi/ctqx_memorypoolempty.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_MemoryPoolEmpty::CTQX_MemoryPoolEmpty(const char* poolName)
    : IException(10, std::string("Memory Pool empty") + ": " + (poolName ? poolName : ""), ERROR),
      poolName_(poolName ? poolName : "") {}

void CTQX_MemoryPoolEmpty::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_MemoryPoolEmpty(this);
}

}  // namespace EXMI
