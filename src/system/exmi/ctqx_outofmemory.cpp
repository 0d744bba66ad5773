#include "exmi/ctqx_outofmemory.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_OutOfMemory::CTQX_OutOfMemory() : IException(9, "Out Of Memory!", FATAL) {}

void CTQX_OutOfMemory::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_OutOfMemory(this);
}

}  // namespace EXMI
