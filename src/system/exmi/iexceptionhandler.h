#pragma once
// Receiver of exception objects: one typed operation per exception type, in the
// order of the type table; every typed operation defaults to handleException.

namespace EXMI {

class IException;

class IExceptionHandler {
public:
    virtual ~IExceptionHandler() = default;
    virtual void catchException(IException* exception) = 0;
    virtual void handleEMM_Busy(IException* exception);
    virtual void handleEMM_HwError(IException* exception);
    virtual void handleEMM_NotAvailable(IException* exception);
    // Generic operation: does nothing by default.
    virtual void handleException(IException* exception);
    virtual void handleMDC_NotReachable(IException* exception);
    virtual void handlePDC_TouchOutOfRange(IException* exception);
    virtual void handleSWC_UnavailableXAxis(IException* exception);
    virtual void handleSWC_UnsuportedFunction(IException* exception);
    virtual void handleTQX_Abort(IException* exception);
    virtual void handleTQX_ConditionViolation(IException* exception);
    virtual void handleTQX_CurrentOverload(IException* exception);
    virtual void handleTQX_DataCatalogError(IException* exception);
    virtual void handleTQX_DataError(IException* exception);
    virtual void handleTQX_DataFormatError(IException* exception);
    virtual void handleTQX_DataNotFound(IException* exception);
    virtual void handleTQX_DqpError(IException* exception);
    virtual void handleTQX_EbyError(IException* exception);
    virtual void handleTQX_GoniometryFailure(IException* exception);
    virtual void handleTQX_HwError(IException* exception);
    virtual void handleTQX_IllegalSimultaneousMove(IException* exception);
    virtual void handleTQX_Info(IException* exception);
    virtual void handleTQX_LowMemory(IException* exception);
    virtual void handleTQX_MainDriveBlocked(IException* exception);
    virtual void handleTQX_MemoryPoolEmpty(IException* exception);
    virtual void handleTQX_MemoryPoolLow(IException* exception);
    virtual void handleTQX_OutOfMemory(IException* exception);
    virtual void handleTQX_PositioningSpeedNotReached(IException* exception);
    virtual void handleTQX_SerialBufferOverflow(IException* exception);
    virtual void handleTQX_SewError(IException* exception);
    virtual void handleTQX_ThreadBreak(IException* exception);
    virtual void handleTQX_ThreadRunOut(IException* exception);
    virtual void handleTQX_ThreadWatchdogDeadlineMissed(IException* exception);
    virtual void handleTQX_UspError(IException* exception);
};

}  // namespace EXMI
