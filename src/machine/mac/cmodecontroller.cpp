/*
 * Runs a statechart that takes one mode change at a time. Public calls check the request and post
 * events; the chart's actions work on target_, the mode held or wanted. Leaving InMode disables
 * the main drive's start, and the answer, passed in through onRestrictionResult, leads either to
 * ChangingMode, where the system manager is asked for the mode, or back to InMode with the old
 * target. The completion event then announces the mode and enters InMode. stack_ keeps modes left
 * behind for the two kinds of return.
 */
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
// Set by requests for the free-hand or DQP sewing sub-mode and 0 until the first one. It is shared
// by all controllers in the process.
std::atomic<int32_t> gLastStitchRegulatorSubMode{0};
// Sent with a refusal when the request named no mode. Both values are the exclusive upper bounds
// checked in changeRunMode, so they match no mode that can be requested there.
const CSystemMode kNoMode{SYMI::LAST_RUNMODE, SYMI::LAST_SUBMODE};

std::string name(const CSystemMode& mode) { return SYMI::getSystemModeName(mode.runMode, mode.subMode); }

}  // namespace

int32_t CModeController::getLastStitchRegulatorSubMode() { return gLastStitchRegulatorSubMode.load(); }

CModeController::CModeController(OMThread* thread)
    : OMReactive(thread),
      restrictor_(std::make_unique<CModeChangeRestrictor>()),
      messages_(std::make_unique<CModeMessages>(this)) {
    TQX_CHECK(thread != nullptr);
    buildStatechart();
}

// chart_ is destroyed after this body, so the base must let go of its root first.
CModeController::~CModeController() { setRootState(nullptr); }

void CModeController::buildStatechart() {
    using C = CModeController;
    using EvMode = evMACEnterRunMode;
    using EvInitial = evMACEnterInitialRunMode;
    auto setTarget = [](C& o, EvInitial& e) { o.target_ = {e.runMode, e.subMode}; };
    auto refuseMode = [](C& o, EvMode& e) { o.refuse({e.runMode, e.subMode}); };
    auto refuseNone = [](C& o) { o.refuse(kNoMode); };
    // The inner lambda keeps only the pointer, so text must live as long as the chart; string
    // literals do.
    auto warnAndRefuse = [](const char* text) {
        return [text](C& o) {
            o.warn(text);
            o.refuse(kNoMode);
        };
    };
    auto busyRefuseMode = [](C& o, EvMode& e) {
        o.warn("Mode Change to " + name({e.runMode, e.subMode}) +
               " is not possible while a mode-change is in progress");
        o.refuse({e.runMode, e.subMode});
    };

    // An event that a leaf does not handle goes to its parent, so the handlers of setInitialMode
    // serve wait, chageToUICalibration and UICalibrationActive alike.
    auto working = chart_.orState("working");
    auto setInitialMode = chart_.orState("setInitialMode", working);
    auto wait = chart_.leaf("wait", setInitialMode).tag(C::wait);
    auto chageToUICalibration =
        chart_.leaf("chageToUICalibration", setInitialMode).tag(C::chageToUICalibration).entry(&C::requestChange);
    auto UICalibrationActive = chart_.leaf("UICalibrationActive", setInitialMode).tag(C::UICalibrationActive);
    auto InMode = chart_.leaf("InMode", working).tag(C::InMode).entry(&C::enterInMode).exit(&C::leaveInMode);
    auto OkForModeChange = chart_.leaf("OkForModeChange", working).tag(C::OkForModeChange);
    auto ChangingMode = chart_.leaf("ChangingMode", working).tag(C::ChangingMode).entry(&C::requestChange);
    auto OkForTermination = chart_.leaf("OkForTermination", working).tag(C::OkForTermination);
    auto Terminate = chart_.leaf("Terminate").tag(C::Terminate).entry(&C::enterTerminate);

    chart_.on<EvInitial>(wait)
        .guard([](C&, EvInitial& e) { return e.runMode == SYMI::RM_UI_CALIBRATION; })
        .action(setTarget)
        .to(chageToUICalibration);
    // Takes the initial modes the guard above turns down, and also one that arrives during or
    // after the change to UI calibration.
    chart_.on<EvInitial>(setInitialMode).action(setTarget).to(ChangingMode);
    chart_.on<EvMode>(setInitialMode).action(refuseMode);
    chart_.on<evMACEnterPreviousMode>(setInitialMode).action(refuseNone);
    chart_.on<evMACEnterPreviousRunMode>(setInitialMode).action(refuseNone);

    // Unlike in ChangingMode, this completion is not announced, and the chart goes on waiting for
    // another initial mode.
    chart_.on<evMACSystemManagerDone>(chageToUICalibration).to(UICalibrationActive);

    chart_.on<evMACSystemManagerDone>(ChangingMode).action([](C& o) { o.announce(o.target_); }).to(InMode);
    chart_.on<EvMode>(ChangingMode).action(busyRefuseMode);
    chart_.on<evMACEnterPreviousMode>(ChangingMode)
        .action(warnAndRefuse("Change Mode to previous Mode is not possible while a mode-change is in progress"));
    chart_.on<evMACEnterPreviousRunMode>(ChangingMode)
        .action(warnAndRefuse("Change Mode to previous RunMode is not possible while a mode-change is in progress"));

    // The three handlers for a mode request depend on their order: the mode already held, then an
    // allowed change, then the refusal without a guard. The mode already held is announced again
    // without leaving InMode, so the drive's start and the stack are not touched.
    chart_.on<EvMode>(InMode)
        .guard([](C& o, EvMode& e) {
            return CSystemMode{e.runMode, e.subMode} == o.target_;
        })
        .action([](C& o, EvMode& e) {
            o.announce({e.runMode, e.subMode});
        });
    chart_.on<EvMode>(InMode)
        .guard([](C& o, EvMode& e) {
            // The lock was checked before posting, but it may have been set while the event was
            // queued.
            return o.blockCount_.load() == 0 && o.restrictor_->isChangeAllowed(o.target_.runMode, e.runMode);
        })
        .action([](C& o, EvMode& e) {
            // The exit action leaveInMode runs before this action, so beforeChange_ has already
            // saved the old target_ when the new one is set here.
            o.stack_.push(o.target_);
            o.target_ = {e.runMode, e.subMode};
        })
        .to(OkForModeChange);
    chart_.on<EvMode>(InMode).action([](C& o, EvMode& e) {
        const CSystemMode mode{e.runMode, e.subMode};
        trace(TCSI::TL_ERROR, "Mode change from '" + name(o.target_) + "' to '" + name(mode) + "' is not allowed!");
        o.refuse(mode);
    });
    chart_.on<evMACEnterPreviousMode>(InMode)
        .guard([](C& o) { return o.stack_.isEmpty(); })
        .action(warnAndRefuse("Can't switch to previous mode (we are still in the first mode yet)"));
    chart_.on<evMACEnterPreviousMode>(InMode)
        .action([](C& o) {
            o.target_ = o.stack_.pop();
            o.popped_ = true;
        })
        .to(OkForModeChange);
    // Dropped without an answer.
    chart_.on<evMACEnterPreviousRunMode>(InMode).guard([](C& o) { return o.stack_.isEmpty(); });
    chart_.on<evMACEnterPreviousRunMode>(InMode).action(&C::popPreviousRunMode).to(OkForModeChange);
    chart_.on<EvInitial>(InMode).action(setTarget).to(OkForModeChange);
    chart_.on<SYM::evSYMTerminate>(InMode).to(OkForTermination);

    chart_.on<evMACRestrictionSet>(OkForModeChange).to(ChangingMode);
    chart_.on<evMACRestrictionNotSet>(OkForModeChange)
        .action([](C& o) {
            o.warn("Can't switch mode (main motor is running)");
            // target_ still names the wanted mode here, so the refusal must come before
            // beforeChange_ overwrites it.
            o.refuse(o.target_);
            if (o.popped_) o.stack_.push(o.target_);
            o.target_ = o.beforeChange_;
        })
        .to(InMode);
    chart_.on<EvMode>(OkForModeChange).action(busyRefuseMode);
    chart_.on<evMACEnterPreviousMode>(OkForModeChange)
        .action(warnAndRefuse("Mode Change to previous mode is not possible while a mode-change is in progress"));
    chart_.on<evMACEnterPreviousRunMode>(OkForModeChange)
        .action(warnAndRefuse("Mode Change to previous run mode is not possible while a mode-change is in progress"));

    chart_.on<evMACRestrictionSet>(OkForTermination).to(Terminate);
    chart_.on<evMACRestrictionNotSet>(OkForTermination)
        .action([](C& o) { o.warn("Can't terminate (main motor is running)"); })
        .to(InMode);
    setRootState(chart_.getRoot());
}

bool CModeController::resolveRelations() { return PLAI::IPersistenceMGR::getInstance() != nullptr; }

bool CModeController::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(*restrictor_);
}

void CModeController::onRestrictionResult(int32_t state) {
    // The answer may also be a message made by name from outside.
    if (state != 0 && state != 1) {
        trace(TCSI::TL_ERROR, "CMsgUMSDisableStartResult with unknown State " + std::to_string(state) + " ignored");
        return;
    }
    // Posting leaves the decision to the chart: the same positive answer leads from
    // OkForModeChange to ChangingMode and from OkForTermination to Terminate.
    if (state == 0) {
        post(new evMACRestrictionSet());
    } else {
        post(new evMACRestrictionNotSet());
    }
}

bool CModeController::initialize() {
    // setChangeRunModeCB has to be called before this; the same callback goes along with the later
    // change requests.
    TQX_CHECK(changeRunModeCB_ != nullptr);
    SYMI::ISystemMGR::instance()->registerModeMaster(changeRunModeCB_);
    return startBehavior();
}

void CModeController::warn(const std::string& text) { trace(TCSI::TL_WARNING, text); }

void CModeController::refuse(const CSystemMode& mode) { messages_->sendRequestedSystemModeNotSet(mode); }

void CModeController::announce(const CSystemMode& mode) { messages_->sendSystemModeChanged(mode); }

void CModeController::changeRunMode(int32_t runMode, int32_t subMode) {
    // A mode that has no entry (Mollvane) or is outside the tables comes only from outside: refused.
    if (runMode < 0 || runMode >= SYMI::LAST_RUNMODE || runMode == SYMI::RM_MOLLVANE || subMode < 0 ||
        subMode >= SYMI::LAST_SUBMODE) {
        trace(TCSI::TL_ERROR, "Mode change to run mode " + std::to_string(runMode) + ", sub-mode " +
                                  std::to_string(subMode) + " refused: the mode cannot be entered");
        refuse({runMode, subMode});
        return;
    }
    if (blockCount_.load() != 0) {
        warn("Changing Runmode to " + SYMI::getSystemModeName(runMode, subMode) +
             " is not allowed - pending CMsgAllowChangeRunMode(false)");
        refuse({runMode, subMode});
        return;
    }
    // The sub-mode is remembered before the chart decides, so a request refused there still
    // counts.
    if (subMode == SYMI::SM_STITCH_REGULATOR_FREE_HAND || subMode == SYMI::SM_STITCH_REGULATOR_DQP_SEWING) {
        gLastStitchRegulatorSubMode.store(subMode);
    }
    // Sub-mode 0 stands for the last one requested: after a DQP sewing request, a stitch-regulator
    // request with sub-mode 0 is posted with the DQP sewing sub-mode. Before such a request it
    // stays 0.
    if (runMode == SYMI::RM_STITCH_REGULATOR && subMode == 0) subMode = gLastStitchRegulatorSubMode.load();
    post(new evMACEnterRunMode(runMode, subMode));
}

void CModeController::enterInitialRunMode(int32_t runMode, int32_t subMode) {
    post(new evMACEnterInitialRunMode(runMode, subMode));
}

void CModeController::setModeChangeAllowed(bool allowed) {
    // Locks are counted: after two calls with false, one call with true leaves the count at 1 and
    // changes stay refused.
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

// Posted without looking at the lock, which holds back mode changes only.
void CModeController::terminate() { post(new SYM::evSYMTerminate()); }

// Also runs when a change or an end was refused, so the start disabled on the way out is released
// on that path too. A change the foot check asks for is posted and handled after this entry.
void CModeController::enterInMode() {
    messages_->sendDisableStart(false);
    popped_ = false;
    stitchRegulatorFootCheck();
}

// Runs before OkForModeChange and OkForTermination, which wait for the drive's answer. When
// sendDisableStart returns false, the positive answer is posted here, as the chart would otherwise
// stay there until one came from outside.
void CModeController::leaveInMode() {
    // The main drive's start must be disabled before the change or the end.
    if (!messages_->sendDisableStart(true)) post(new evMACRestrictionSet());
    beforeChange_ = target_;
}

void CModeController::requestChange() {
    trace(TCSI::TL_INFO, "Switching to mode '" + name(target_) + "'");
    SYMI::ISystemMGR::instance()->changeRunMode(target_.runMode, target_.subMode, changeRunModeCB_);
}

void CModeController::enterTerminate() {
    // Releases the disable set by leaveInMode before the end is requested.
    messages_->sendDisableStart(false);
    SYMI::ISystemMGR::instance()->requestTermination();
}

// The stack must not be empty; the guard in InMode sees to that. Example: with sewing and then a
// setup sub-mode stacked, a return from another setup sub-mode pops and skips the setup entry and
// takes sewing. If all entries share the target's run mode, the oldest one is taken.
void CModeController::popPreviousRunMode() {
    CSystemMode mode = stack_.pop();
    while (mode.runMode == target_.runMode && !stack_.isEmpty()) mode = stack_.pop();
    target_ = mode;
    popped_ = true;
}

void CModeController::stitchRegulatorFootCheck() {
    // A check skipped here is made again on the next entry into InMode.
    if (blockCount_.load() != 0) return;
    MMU::CRcPtrConst<PARI::CParameter> parameter =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kStitchRegulatorFootParameter);
    if (parameter.isNull()) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    // A value that is no truth value counts as none.
    if (value == nullptr || !(value->isBool() || value->isNumeric())) return;
    // With the foot on, only sewing and embroidery switch over, so setup or service is left alone.
    // With it off, stitch-regulator mode goes to sewing, even if it was entered from embroidery.
    if (value->asBool()) {
        if (target_.runMode == SYMI::RM_SEWING || target_.runMode == SYMI::RM_EMBROIDERY)
            changeRunMode(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
    } else if (target_.runMode == SYMI::RM_STITCH_REGULATOR) {
        enterSewingMode();
    }
}

}  // namespace MAC
