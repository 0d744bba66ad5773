#include "exmi/ctqx_datanotfound.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_DataNotFound::CTQX_DataNotFound(const char* text, int32_t severity, int32_t value)
    : IException(23, text ? text : "", severity), value_(value) {}

void CTQX_DataNotFound::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_DataNotFound(this);
}

}  // namespace EXMI
