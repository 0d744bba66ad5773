#include "exmi/ctqx_threadwatchdogdeadlinemissed.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_ThreadWatchdogDeadlineMissed::CTQX_ThreadWatchdogDeadlineMissed(const char* text, int32_t severity)
    : IException(26, text ? text : "", severity) {}

void CTQX_ThreadWatchdogDeadlineMissed::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_ThreadWatchdogDeadlineMissed(this);
}

}  // namespace EXMI
