#include "exmi/ctqx_abort.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_Abort::CTQX_Abort(int32_t code, const char* subject)
    : IException(1, "abort handler invoked", FATAL), code_(code), subject_(subject ? subject : "") {}

CTQX_Abort::CTQX_Abort(int32_t code, const char* subject, const char* text)
    : IException(1, text ? text : "", FATAL), code_(code), subject_(subject ? subject : "") {}

void CTQX_Abort::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_Abort(this);
}

}  // namespace EXMI
