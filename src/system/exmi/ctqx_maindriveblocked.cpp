#include "exmi/ctqx_maindriveblocked.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CTQX_MainDriveBlocked::CTQX_MainDriveBlocked(const char* text) : IException(28, text ? text : "", ERROR) {}

void CTQX_MainDriveBlocked::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleTQX_MainDriveBlocked(this);
}

}  // namespace EXMI
