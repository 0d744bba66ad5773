#include "exmi/cmdc_notreachable.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CMDC_NotReachable::CMDC_NotReachable(const char* text, int32_t severity) : IException(18, text ? text : "", severity) {}

void CMDC_NotReachable::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleMDC_NotReachable(this);
}

}  // namespace EXMI
