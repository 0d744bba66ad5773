#include "exmi/ctqx_info.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_Info::CTQX_Info(const char* text, int32_t severity) : IException(0, text ? text : "", severity) {}

CTQX_Info::CTQX_Info(int32_t type, int32_t severity, const char* text) : IException(type, text ? text : "", severity) {}

void CTQX_Info::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_Info(this);
}

}  // namespace EXMI
