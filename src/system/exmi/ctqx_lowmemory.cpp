#include "exmi/ctqx_lowmemory.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_LowMemory::CTQX_LowMemory() : IException(31, "Low Memory. Please Save your Data and restart Machine", WARNING) {}

void CTQX_LowMemory::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_LowMemory(this);
}

}  // namespace EXMI
