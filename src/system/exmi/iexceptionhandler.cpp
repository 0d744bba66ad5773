#include "exmi/iexceptionhandler.h"

namespace EXMI {

void IExceptionHandler::handleException(IException*) {}

void IExceptionHandler::handleEMM_Busy(IException* exception) { handleException(exception); }
void IExceptionHandler::handleEMM_HwError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleEMM_NotAvailable(IException* exception) { handleException(exception); }
void IExceptionHandler::handleMDC_NotReachable(IException* exception) { handleException(exception); }
void IExceptionHandler::handlePDC_TouchOutOfRange(IException* exception) { handleException(exception); }
void IExceptionHandler::handleSWC_UnavailableXAxis(IException* exception) { handleException(exception); }
void IExceptionHandler::handleSWC_UnsuportedFunction(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_Abort(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_ConditionViolation(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_CurrentOverload(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_DataCatalogError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_DataError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_DataFormatError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_DataNotFound(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_DqpError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_EbyError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_GoniometryFailure(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_HwError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_IllegalSimultaneousMove(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_Info(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_LowMemory(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_MainDriveBlocked(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_MemoryPoolEmpty(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_MemoryPoolLow(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_OutOfMemory(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_PositioningSpeedNotReached(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_SerialBufferOverflow(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_SewError(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_ThreadBreak(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_ThreadRunOut(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_ThreadWatchdogDeadlineMissed(IException* exception) { handleException(exception); }
void IExceptionHandler::handleTQX_UspError(IException* exception) { handleException(exception); }

}  // namespace EXMI
