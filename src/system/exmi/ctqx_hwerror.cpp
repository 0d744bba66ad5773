#include "exmi/ctqx_hwerror.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_HwError::CTQX_HwError(const char* text, int32_t severity) : IException(2, text ? text : "", severity) {}

void CTQX_HwError::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_HwError(this);
}

}  // namespace EXMI
