#include "mac/cmodecontroller.h"

#include "mac/cchangerunmodecb.h"
#include "mac/cmodechangerestrictor.h"
#include "mac/cmodemessages.h"
#include "mac/macevents.h"
#include "mac/mactrace.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "symi/isystemmgr.h"
#include "sym/symevents.h"
#include "symi/erunmodes.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace MAC {

namespace {
std::atomic<int32_t> gLastStitchRegulatorSubMode{0};
const CSystemMode kNoMode{SYMI::LAST_RUNMODE, SYMI::LAST_SUBMODE};

std::string name(const CSystemMode& mode) { return SYMI::getSystemModeName(mode.runMode, mode.subMode); }

// The monitor's name of a state.
const char* stateName(CModeController::EState state) {
    switch (state) {
        case CModeController::wait:
            return "wait";
        case CModeController::chageToUICalibration:
            return "chageToUICalibration";
        case CModeController::UICalibrationActive:
            return "UICalibrationActive";
        case CModeController::InMode:
            return "InMode";
        case CModeController::OkForModeChange:
            return "OkForModeChange";
        case CModeController::ChangingMode:
            return "ChangingMode";
        case CModeController::OkForTermination:
            return "OkForTermination";
        case CModeController::Terminate:
            return "Terminate";
        case CModeController::Idle:
            break;
    }
    return "not started";
}
}  // namespace

int32_t CModeController::getLastStitchRegulatorSubMode() { return gLastStitchRegulatorSubMode.load(); }

CModeController::CModeController(OMThread* thread)
    : OMReactive(thread),
      restrictor_(std::make_unique<CModeChangeRestrictor>()),
      messages_(std::make_unique<CModeMessages>(this)) {
    TQX_CHECK(thread != nullptr);
}

CModeController::~CModeController() = default;

void CModeController::post(IExfEvent* event) { TQX_CHECK(send(event)); }

bool CModeController::resolveRelations() { return PLAI::IPersistenceMGR::getInstance() != nullptr; }

bool CModeController::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(*restrictor_);
}

void CModeController::onRestrictionResult(int32_t state) {
    // The answer may also be a message made by name from outside.
    if (state != 0 && state != 1) {
        traceMac(TCSI::TL_ERROR, "CMsgUMSDisableStartResult with unknown State " + std::to_string(state) + " ignored");
        return;
    }
    if (state == 0) {
        post(new evMACRestrictionSet());
    } else {
        post(new evMACRestrictionNotSet());
    }
}

bool CModeController::initialize() {
    TQX_CHECK(changeRunModeCB_ != nullptr);
    SYMI::ISystemMGR::instance()->registerModeMaster(changeRunModeCB_);
    return startBehavior();
}

void CModeController::rootStateEnterDefault() { state_.store(wait); }

void CModeController::warn(const std::string& text) { traceMac(TCSI::TL_WARNING, text); }

void CModeController::refuse(const CSystemMode& mode) { messages_->sendRequestedSystemModeNotSet(mode); }

void CModeController::announce(const CSystemMode& mode) { messages_->sendSystemModeChanged(mode); }

void CModeController::changeRunMode(int32_t runMode, int32_t subMode) {
    if (blockCount_.load() != 0) {
        warn("Changing Runmode to " + SYMI::getSystemModeName(runMode, subMode) +
             " is not allowed - pending CMsgAllowChangeRunMode(false)");
        refuse({runMode, subMode});
        return;
    }
    if (subMode == SYMI::SM_STITCH_REGULATOR_FREE_HAND || subMode == SYMI::SM_STITCH_REGULATOR_DQP_SEWING) {
        gLastStitchRegulatorSubMode.store(subMode);
    }
    if (runMode == SYMI::RM_STITCH_REGULATOR && subMode == 0) subMode = gLastStitchRegulatorSubMode.load();
    post(new evMACEnterRunMode(runMode, subMode));
}

void CModeController::enterInitialRunMode(int32_t runMode, int32_t subMode) {
    post(new evMACEnterInitialRunMode(runMode, subMode));
}

void CModeController::setModeChangeAllowed(bool allowed) {
    if (!allowed) {
        blockCount_.fetch_add(1);
    } else if (blockCount_.load() > 0) {
        blockCount_.fetch_sub(1);
    }
    // An unlock without a pending block is ignored.
}

void CModeController::enterPreviousMode() {
    if (blockCount_.load() != 0) {
        refuse(kNoMode);
        warn("Changing Runmode to previous Mode is not allowed - pending CMsgAllowChangeRunMode(false)");
        return;
    }
    post(new evMACEnterPreviousMode());
}

void CModeController::enterPreviousRunMode() {
    if (blockCount_.load() != 0) {
        refuse(kNoMode);
        warn("Changing Runmode to previous RunMode is not allowed - pending CMsgAllowChangeRunMode(false)");
        return;
    }
    post(new evMACEnterPreviousRunMode());
}

void CModeController::terminate() { post(new SYM::evSYMTerminate()); }

void CModeController::enterInMode() {
    state_.store(InMode);
    messages_->sendDisableStart(false);
    popped_ = false;
    stitchRegulatorFootCheck();
}

void CModeController::leaveInMode() {
    // The main drive's start must be disabled before the change or the end.
    if (!messages_->sendDisableStart(true)) post(new evMACRestrictionSet());
    beforeChange_ = target_;
}

void CModeController::enterChangingMode(EState state) {
    state_.store(state);
    traceMac(TCSI::TL_INFO, "Switching to mode '" + name(target_) + "'");
    SYMI::ISystemMGR::instance()->changeRunMode(target_.runMode, target_.subMode, changeRunModeCB_);
}

void CModeController::stitchRegulatorFootCheck() {
    if (blockCount_.load() != 0) return;
    MMU::CRcPtrConst<PARI::CParameter> parameter =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kStitchRegulatorFootParameter);
    if (parameter.isNull()) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    // A value that is no truth value counts as none.
    if (value == nullptr || !(value->isBool() || value->isNumeric())) return;
    if (value->asBool()) {
        if (target_.runMode == SYMI::RM_SEWING || target_.runMode == SYMI::RM_EMBROIDERY)
            changeRunMode(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
    } else if (target_.runMode == SYMI::RM_STITCH_REGULATOR) {
        enterSewingMode();
    }
}

int CModeController::rootStateDispatch() {
    IExfEvent* event = getCurrentEvent();
    if (event == nullptr) return 0;
    const EState state = state_.load();
    const int16_t id = event->getId();
    const bool inSetInitial = state == wait || state == chageToUICalibration || state == UICalibrationActive;

    switch (id) {
        case evMACEnterInitialRunMode_id: {
            auto* e = static_cast<evMACEnterInitialRunMode*>(event);
            const CSystemMode mode{e->runMode, e->subMode};
            if (state == wait && mode.runMode == SYMI::RM_UI_CALIBRATION) {
                target_ = mode;
                enterChangingMode(chageToUICalibration);
                return 1;
            }
            if (inSetInitial) {
                target_ = mode;
                enterChangingMode(ChangingMode);
                return 1;
            }
            if (state == InMode) {
                leaveInMode();
                target_ = mode;
                state_.store(OkForModeChange);
                return 1;
            }
            return 0;
        }
        case evMACEnterRunMode_id: {
            auto* e = static_cast<evMACEnterRunMode*>(event);
            const CSystemMode mode{e->runMode, e->subMode};
            if (inSetInitial) {
                refuse(mode);
                return 1;
            }
            if (state == ChangingMode || state == OkForModeChange) {
                warn("Mode Change to " + name(mode) + " is not possible while a mode-change is in progress");
                refuse(mode);
                return 1;
            }
            if (state == InMode) {
                if (mode == target_) {
                    announce(mode);
                } else if (blockCount_.load() == 0 && restrictor_->isChangeAllowed(target_.runMode, mode.runMode)) {
                    leaveInMode();
                    stack_.push(target_);
                    target_ = mode;
                    state_.store(OkForModeChange);
                } else {
                    traceMac(TCSI::TL_ERROR,
                             "Mode change from '" + name(target_) + "' to '" + name(mode) + "' is not allowed!");
                    refuse(mode);
                }
                return 1;
            }
            return 0;
        }
        case evMACEnterPreviousMode_id:
            if (inSetInitial) {
                refuse(kNoMode);
                return 1;
            }
            if (state == ChangingMode) {
                warn("Change Mode to previous Mode is not possible while a mode-change is in progress");
                refuse(kNoMode);
                return 1;
            }
            if (state == OkForModeChange) {
                warn("Mode Change to previous mode is not possible while a mode-change is in progress");
                refuse(kNoMode);
                return 1;
            }
            if (state == InMode) {
                if (stack_.isEmpty()) {
                    warn("Can't switch to previous mode (we are still in the first mode yet)");
                    refuse(kNoMode);
                } else {
                    leaveInMode();
                    target_ = stack_.pop();
                    popped_ = true;
                    state_.store(OkForModeChange);
                }
                return 1;
            }
            return 0;
        case evMACEnterPreviousRunMode_id:
            if (inSetInitial) {
                refuse(kNoMode);
                return 1;
            }
            if (state == ChangingMode) {
                warn("Change Mode to previous RunMode is not possible while a mode-change is in progress");
                refuse(kNoMode);
                return 1;
            }
            if (state == OkForModeChange) {
                warn("Mode Change to previous run mode is not possible while a mode-change is in progress");
                refuse(kNoMode);
                return 1;
            }
            if (state == InMode) {
                if (stack_.isEmpty()) return 1;  // dropped without an answer
                leaveInMode();
                CSystemMode mode = stack_.pop();
                while (mode.runMode == target_.runMode && !stack_.isEmpty()) mode = stack_.pop();
                target_ = mode;
                popped_ = true;
                state_.store(OkForModeChange);
                return 1;
            }
            return 0;
        case evMACSystemManagerDone_id:
            if (state == chageToUICalibration) {
                state_.store(UICalibrationActive);
                return 1;
            }
            if (state == ChangingMode) {
                announce(target_);
                enterInMode();
                return 1;
            }
            return 0;
        case evMACRestrictionSet_id:
            if (state == OkForModeChange) {
                enterChangingMode(ChangingMode);
                return 1;
            }
            if (state == OkForTermination) {
                state_.store(Terminate);
                messages_->sendDisableStart(false);
                SYMI::ISystemMGR::instance()->requestTermination();
                return 1;
            }
            return 0;
        case evMACRestrictionNotSet_id:
            if (state == OkForModeChange) {
                warn("Can't switch mode (main motor is running)");
                refuse(target_);
                if (popped_) stack_.push(target_);
                target_ = beforeChange_;
                enterInMode();
                return 1;
            }
            if (state == OkForTermination) {
                warn("Can't terminate (main motor is running)");
                enterInMode();
                return 1;
            }
            return 0;
        case SYM::evSYMTerminate_id:
            if (state == InMode) {
                leaveInMode();
                state_.store(OkForTermination);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

bool CModeController::getCurrentStateName(std::string& name) const {
    name = isStarted() ? stateName(state_.load()) : "not started";
    return true;
}

}  // namespace MAC
