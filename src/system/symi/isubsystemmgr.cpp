#include "symi/isubsystemmgr.h"

#include "symi/erunmodes.h"
#include "fatal/assertionfailed.h"
#include "thm/cthreadmgr.h"

namespace SYMI {

ISubSystemMGR::~ISubSystemMGR() {
    // A manager that never got a thread, or that outlives the thread manager,
    // has nothing to give back.
    THM::CThreadMgr* manager = THM::CThreadMgr::findInstance();
    if (manager != nullptr && (findThread() != nullptr || needsWinThread())) {
        manager->unregisterThreadOwner(this);
    }
}

void ISubSystemMGR::doCalibrate(CConfirmationTokenPtr token) { token.release(); }

void ISubSystemMGR::onEmbroideryModeEntered(CConfirmationTokenPtr token) {
    onRunModeEntered(runMode_, subMode_, token);
}

void ISubSystemMGR::doEnterEmbroideryMode(int32_t subMode, CConfirmationTokenPtr token) {
    runMode_ = RM_EMBROIDERY;
    subMode_ = subMode;
    onEmbroideryModeEntered(token);
}

void ISubSystemMGR::doEnterProductionTestMode(int32_t subMode, CConfirmationTokenPtr token) {
    runMode_ = RM_PRODUCTION_TEST;
    doEnterServiceMode(subMode, token);
}

void ISubSystemMGR::doEnterSergerMode(int32_t subMode, CConfirmationTokenPtr token) {
    runMode_ = RM_SERGER;
    subMode_ = subMode;
    onRunModeEntered(RM_SERGER, subMode, token);
}

void ISubSystemMGR::doEnterServiceMode(int32_t subMode, CConfirmationTokenPtr token) {
    enterRunMode(runMode_ == RM_PRODUCTION_TEST ? RM_PRODUCTION_TEST : RM_SERVICE, subMode, token);
}

void ISubSystemMGR::doEnterSetupMode(int32_t subMode, CConfirmationTokenPtr token) {
    enterRunMode(RM_SETUP, subMode, token);
}

void ISubSystemMGR::onSewingModeEntered(CConfirmationTokenPtr token) { onRunModeEntered(runMode_, subMode_, token); }

void ISubSystemMGR::doEnterSewingMode(int32_t subMode, CConfirmationTokenPtr token) {
    runMode_ = RM_SEWING;
    subMode_ = subMode;
    onSewingModeEntered(token);
}

void ISubSystemMGR::onStitchRegulatorModeEntered(CConfirmationTokenPtr token) {
    onRunModeEntered(runMode_, subMode_, token);
}

void ISubSystemMGR::doEnterStitchRegulatorMode(int32_t subMode, CConfirmationTokenPtr token) {
    runMode_ = RM_STITCH_REGULATOR;
    subMode_ = subMode;
    onStitchRegulatorModeEntered(token);
}

void ISubSystemMGR::onUICalibrationModeEntered(CConfirmationTokenPtr token) {
    onRunModeEntered(runMode_, subMode_, token);
}

void ISubSystemMGR::doEnterUICalibrationMode(int32_t subMode, CConfirmationTokenPtr token) {
    runMode_ = RM_UI_CALIBRATION;
    subMode_ = subMode;
    onUICalibrationModeEntered(token);
}

void ISubSystemMGR::doPostCalibrate(CConfirmationTokenPtr token) { token.release(); }

void ISubSystemMGR::doPrepareModeChangeAndConfirm(CConfirmationTokenPtr token) {
    onPrepareModeChange();
    token.release();
}

void ISubSystemMGR::doPrepareModeChange(int32_t, int32_t, CConfirmationTokenPtr token) {
    doPrepareModeChangeAndConfirm(token);
}

void ISubSystemMGR::doPrepareTerminate(CConfirmationTokenPtr token) { token.release(); }

void ISubSystemMGR::onRunModeEntered(int32_t, int32_t, CConfirmationTokenPtr token) { token.release(); }

void ISubSystemMGR::enterRunMode(int32_t runMode, int32_t subMode, CConfirmationTokenPtr token) {
    onRunModeEntered(runMode, subMode, token);
}

void ISubSystemMGR::doEnterRunMode(int32_t runMode, int32_t subMode, CConfirmationTokenPtr token) {
    runMode_ = runMode;
    subMode_ = subMode;
    switch (runMode) {
        case RM_SEWING:
            doEnterSewingMode(subMode, token);
            break;
        case RM_EMBROIDERY:
            doEnterEmbroideryMode(subMode, token);
            break;
        case RM_SERVICE:
            doEnterServiceMode(subMode, token);
            break;
        case RM_SETUP:
            doEnterSetupMode(subMode, token);
            break;
        case RM_PRODUCTION_TEST:
            doEnterProductionTestMode(subMode, token);
            break;
        case RM_UI_CALIBRATION:
            doEnterUICalibrationMode(subMode, token);
            break;
        case RM_STITCH_REGULATOR:
            doEnterStitchRegulatorMode(subMode, token);
            break;
        case RM_SERGER:
            doEnterSergerMode(subMode, token);
            break;
        default:
            TQX_FATAL();
    }
}

void ISubSystemMGR::registerWithThreadManager() { THM::CThreadMgr::instance()->registerThreadOwner(this); }

}  // namespace SYMI
