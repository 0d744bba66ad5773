/*
 * Turns the subsystem's life-cycle calls into calls on a mode statechart and a controller, which
 * share one thread. doCreateSubSystem must come first, because the other steps use both objects.
 * Where a step concerns both, they get the same confirmation token. On a mode entry the
 * controller's flags are set before either object is told to enter the mode.
 */
#include "asl/cautomaticstitchlengthmgr.h"

#include "asl/casl.h"
#include "asl/cmode.h"
#include "fatal/assertionfailed.h"
#include "symi/cmanagerinstance.h"
#include "symi/erunmodes.h"

namespace ASL {

namespace {
// Constant-initialised, so it is ready before any dynamic initialiser runs and does not depend on
// their order.
constinit SYMI::CManagerInstance<CAutomaticStitchLengthMGR> gManager{"asl/defaultconfig/cautomaticstitchlengthmgr"};
}  // namespace

// Defined here, where CASL and CMode are complete types; the unique_ptr members could not delete
// them from the header's forward declarations.
CAutomaticStitchLengthMGR::CAutomaticStitchLengthMGR() = default;
CAutomaticStitchLengthMGR::~CAutomaticStitchLengthMGR() = default;

void CAutomaticStitchLengthMGR::setInstance(CAutomaticStitchLengthMGR* manager) { gManager.set(manager); }
CAutomaticStitchLengthMGR* CAutomaticStitchLengthMGR::getInstance() { return gManager.getAndRelate(); }

void CAutomaticStitchLengthMGR::doCreateSubSystem() {
    OMThread* thread = getThread();
    // Created first, because the controller takes a pointer to it and treats a missing one as
    // fatal.
    mode_ = std::make_unique<CMode>(thread);
    controller_ = std::make_unique<CASL>(mode_.get(), thread);
    TQX_CHECK(controller_ != nullptr);
}

bool CAutomaticStitchLengthMGR::doResolveRelations() { return controller_->resolveRelations(); }

bool CAutomaticStitchLengthMGR::doReadConfiguration() { return controller_->doReadConfiguration(); }

void CAutomaticStitchLengthMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    mode_->initialize(token);
    controller_->initialize(token);
}

void CAutomaticStitchLengthMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) { controller_->doCalibrate(token); }

void CAutomaticStitchLengthMGR::doEnterProductionTestMode(int32_t, SYMI::CConfirmationTokenPtr) {
    controller_->stopTimer();
}

void CAutomaticStitchLengthMGR::onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    // These two sub-modes only deactivate the controller; its run mode and flags stay as the
    // previous mode left them.
    if (subMode == CalibrateThreadTension || subMode == DifferenceWeightMeasurement) {
        controller_->deactivate();
        return;
    }
    controller_->activate();
    controller_->setRunMode(runMode);
    // Both flags start from false so that neither carries over from the previous mode. Sub-mode 49
    // then gives service on and sewing off; free-hand in the service run mode gives the same pair,
    // while DQP sewing in another run mode gives service off and sewing on.
    controller_->setServiceMode(false);
    controller_->setDqpSewingMode(false);
    switch (subMode) {
        case SensorDQP:
            controller_->setServiceMode(true);
            controller_->testDqpSensor(token);
            mode_->testDqpSensor(token);
            break;
        case SYMI::SM_STITCH_REGULATOR_DQP_SEWING:
        case SYMI::SM_STITCH_REGULATOR_FREE_HAND:
            controller_->setServiceMode(runMode == SYMI::RM_SERVICE);
            controller_->setDqpSewingMode(subMode == SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
            controller_->enterStitchRegulatorMode(token);
            mode_->enterStitchRegulatorMode(token);
            break;
        case DQPFirmwareAutoUpdate:
            controller_->setAutoUpdateSubMode(true);
            break;
        default:
            controller_->setAutoUpdateSubMode(false);
            break;
    }
}

void CAutomaticStitchLengthMGR::doStart() { controller_->doStart(); }

void CAutomaticStitchLengthMGR::doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) {
    controller_->prepareModeChange(token);
    mode_->prepareModeChange(token);
}

void CAutomaticStitchLengthMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    controller_->prepareTerminate(token);
    mode_->prepareModeChange(token);
    mode_->prepareTerminate(token);
}

void CAutomaticStitchLengthMGR::doTerminate() {
    mode_.reset();
    controller_.reset();
}

}  // namespace ASL
