#include "exmi/ctqx_dataerror.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_DataError::CTQX_DataError(const char* text, int32_t severity) : IException(3, text ? text : "", severity) {}

void CTQX_DataError::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_DataError(this);
}

}  // namespace EXMI
