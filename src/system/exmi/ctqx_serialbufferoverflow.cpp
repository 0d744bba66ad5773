#include "exmi/ctqx_serialbufferoverflow.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_SerialBufferOverflow::CTQX_SerialBufferOverflow(const char* text, int32_t severity)
    : IException(29, text ? text : "", severity) {}

void CTQX_SerialBufferOverflow::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_SerialBufferOverflow(this);
}

}  // namespace EXMI
