/*
 * Runs a state chart that turns position window messages into the notifications of the two stitch
 * phases. The inner receiver first records whether the shaft is inside the window and then raises
 * an event, but only for forward turning. On the way from absolute to relative the chart can wait
 * for a length value, bounded by a timeout. Silent mode suspends the notifications while the
 * window flag is still updated, so that leaving it can choose the matching state. The public
 * methods dispatch events; the chart's actions then call the distributor and the controller.
 */
#include "swc/cswcclockgenerator.h"

#include "fatal/assertionfailed.h"
#include "swc/cswcconfiguration.h"
#include "swc/isewingcontroller.h"
#include "swc/iswccoorddistributor.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

// Longest delay of the relative step while a length value is missing; after it the chart goes on
// without one.
constexpr int32_t kCSwcClockGeneratorLmsWaitMs = 30;

void cswcClockGeneratorTrace(const char* text) { trace(TCSI::TL_INFO, text); }

}  // namespace

CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::CSwcEnterRelativeCoordsWindow(CSwcClockGenerator* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached(
    const UMSI::CMsgUMSPositionWindowReached& message) {
    const int32_t direction = message.getDirection();
    if (message.isInWindow()) {
        cswcClockGeneratorTrace(
            " -> -> ->  enter region  "
            "CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached()");
        // Set before the event is raised, so that guards and actions run by the event find the new
        // window state. It is set for any direction, which keeps the flag right when the shaft
        // turns back.
        owner_->setActualWindow(true);
        // Turning backwards only leaves a trace: no event is raised and the chart stays in its
        // state.
        if (direction == -1) {
            cswcClockGeneratorTrace(
                " v v v v v v region  \\\\ negative direction    "
                "CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached()");
        } else if (direction == 1) {
            cswcClockGeneratorTrace(
                " v v v v v v region  ///// positive direction    "
                "CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached()");
            owner_->receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection();
        }
    } else {
        cswcClockGeneratorTrace(
            " <- <- <-  exit region   "
            "CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached()");
        owner_->setActualWindow(false);
        if (direction == -1) {
            cswcClockGeneratorTrace(
                " ^ ^ ^ ^ ^ ^  region  \\\\ negative direction    "
                "CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached()");
        } else if (direction == 1) {
            cswcClockGeneratorTrace(
                " ^ ^ ^ ^ ^ ^  region  ///// positive direction    "
                "CSwcClockGenerator::CSwcEnterRelativeCoordsWindow::onMsgUMSPositionWindowReached()");
            owner_->receiveEvSwcEnterAbsoluteCoordsWindowInPositiveDirection();
        }
    }
}

CSwcClockGenerator::CSwcClockGenerator(ISewingController* controller, ISwcCoordDistributor* distributor,
                                       OMThread* thread)
    : OMReactive(thread), itsISewingController_(controller), itsISwcCoordDistributor_(distributor) {
    TQX_CHECK(controller != nullptr);
    TQX_CHECK(distributor != nullptr);
    using C = CSwcClockGenerator;
    // Groups the four leaves in which stitches are clocked, so that one rule leads from any of
    // them to silent. The entry action also runs on the return from silent.
    auto working =
        chart_.orState("working").entry([](C& o) { o.itsISwcCoordDistributor_->releaseTieUpStitchesIfPending(); });
    auto absolute = chart_.leaf("absoluteCoordsActive", working)
                        .entry([](C& o) {
                            cswcClockGeneratorTrace(
                                "CSwcClockGenerator::absoluteCoordsActiveEnter() -----> absolute >>>>>>>>>>>>>>>>");
                            o.itsISewingController_->setTestPin2(true);
                            // Also reached when silent mode ends outside the window, whereas
                            // notifyAbsolute runs only on the way from relative.
                            o.itsISewingController_->notifyAbsoluteCoordsActive();
                        })
                        .exit([](C&) {
                            cswcClockGeneratorTrace(
                                "CSwcClockGenerator::absoluteCoordsActiveExit() -----> absolute <<<<<<<<<<<<<<<<<");
                        });
    auto relative = chart_.leaf("relativeCoordsActive", working)
                        .entry([](C& o) {
                            cswcClockGeneratorTrace(
                                "CSwcClockGenerator::relativeCoordsActiveEnter() -----> relative >>>>>>>>>>>>>>");
                            o.itsISewingController_->setTestPin2(true);
                        })
                        .exit([](C&) {
                            cswcClockGeneratorTrace(
                                "CSwcClockGenerator::relativeCoordsActiveExit() -----> relative <<<<<<<<<<<<<<");
                        });
    auto waiting = chart_.leaf("EnterRelativeCoordsWindowAndWaitingForLmsValue", working)
                       .entry([](C&) {
                           cswcClockGeneratorTrace(
                               "CSwcClockGenerator -----> EnterRelativeCoordsWindowAndWaitingForLmsValue entered");
                       })
                       .timeout(kCSwcClockGeneratorLmsWaitMs);
    auto received = chart_.leaf("LmsValueReceivedAndWaiting", working).entry([](C&) {
        cswcClockGeneratorTrace("CSwcClockGenerator -----> LmsValueReceivedAndWaiting entered");
    });
    auto silent = chart_.leaf("silent")
                      .entry([](C&) { cswcClockGeneratorTrace(" =========> CSwcClockGenerator::silent entered"); })
                      .exit([](C&) { cswcClockGeneratorTrace(" =========> CSwcClockGenerator::silent exited"); });

    using Silent = toEnterSilentMode_CSwcClockGenerator_Event;
    using Resume = toExitSilentMode_CSwcClockGenerator_Event;
    using Relative = toEnterRelativeCoordsWindowInPositiveDirection_CSwcClockGenerator_Event;
    using Absolute = toEnterAbsoluteCoordsWindowInPositiveDirection_CSwcClockGenerator_Event;
    using Lms = toValueFromLMSReceived_CSwcClockGenerator_Event;

    // With myWaitForLMS_ set, the relative notification is held back until the value comes or the
    // timeout ends the wait; otherwise the next rule notifies at once.
    chart_.on<Relative>(absolute).guard([](C& o) { return o.myWaitForLMS_; }).to(waiting);
    chart_.on<Relative>(absolute).action(&C::notifyRelative).to(relative);
    // A value that arrives before the window is entered is remembered as a state. The next forward
    // entry then notifies without waiting, whatever myWaitForLMS_ says.
    chart_.on<Lms>(absolute).to(received);
    chart_.on<Absolute>(absolute);
    chart_.on<Absolute>(relative).action(&C::notifyAbsolute).to(absolute);
    // The empty rule absorbs a repeated event. If the shaft enters forward, backs out and enters
    // forward again, the backward exit raises nothing, and the second entry finds relative still
    // active and does not notify twice.
    chart_.on<Relative>(relative);
    chart_.on<Lms>(waiting).action(&C::notifyRelative).to(relative);
    // A missing value must not hold up the stitch: the timeout warns and then takes the same step
    // as a received value.
    chart_.onTimeout(waiting)
        .action([](C& o) {
            trace(TCSI::TL_WARNING,
                  "Waiting for LMS-Value failed --> CSwcClockGenerator  State: "
                  "EnterRelativeCoordsWindowAndWaitingForLmsValue");
            o.notifyRelative();
        })
        .to(relative);
    chart_.on<Relative>(received).action(&C::notifyRelative).to(relative);
    chart_.on<Silent>(working).action([](C& o) { o.itsISewingController_->enableTieUpStitches(false); }).to(silent);
    // Resuming does not send either window notification. Instead the distributor is told to update
    // its current stitch, and the tie-up stitches disabled on the way into silent are enabled
    // again.
    auto resume = [](C& o) {
        o.itsISwcCoordDistributor_->updateCurrentStitch(-1);
        o.itsISewingController_->enableTieUpStitches(true);
    };
    // The flag, kept current during silence, picks the state: relative inside the window, absolute
    // otherwise.
    chart_.on<Resume>(silent).guard([](C& o) { return o.myRelativeWindowIsActive_; }).action(resume).to(relative);
    chart_.on<Resume>(silent).action(resume).to(absolute);
    setRootState(chart_.getRoot());

    // Created last, when the chart that its messages lead into is complete.
    windowReceiver_ = std::make_unique<CSwcEnterRelativeCoordsWindow>(this);
}

// The receiver goes first, since it holds a raw pointer to this object and calls into the chart.
CSwcClockGenerator::~CSwcClockGenerator() { windowReceiver_.reset(); }

bool CSwcClockGenerator::startBehavior() {
    if (OMReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcClockGenerator::startBehavior() failed !!!");
    return false;
}

void CSwcClockGenerator::notifyRelative() { itsISwcCoordDistributor_->notifyEnterRelativeCoordsWindow(); }
void CSwcClockGenerator::notifyAbsolute() { itsISwcCoordDistributor_->notifyEnterAbsoluteCoordsWindow(); }

void CSwcClockGenerator::toEnterSilentMode() { dispatchNow<toEnterSilentMode_CSwcClockGenerator_Event>(); }

void CSwcClockGenerator::toExitSilentMode() { dispatchNow<toExitSilentMode_CSwcClockGenerator_Event>(); }

void CSwcClockGenerator::toValueFromLMSReceived() { dispatchNow<toValueFromLMSReceived_CSwcClockGenerator_Event>(); }

void CSwcClockGenerator::receiveEvSwcEnterAbsoluteCoordsWindowInPositiveDirection() {
    cswcClockGeneratorTrace(
        "^^^^^^^^   CSwcClockGenerator::receiveEvSwcEnterAbsoluteCoordsWindowInPositiveDirection()");
    dispatchNow<toEnterAbsoluteCoordsWindowInPositiveDirection_CSwcClockGenerator_Event>();
}

void CSwcClockGenerator::receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection() {
    cswcClockGeneratorTrace(
        "vvvvvvvv   CSwcClockGenerator::receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection()");
    dispatchNow<toEnterRelativeCoordsWindowInPositiveDirection_CSwcClockGenerator_Event>();
}

void CSwcClockGenerator::setActualWindow(bool active) {
    myRelativeWindowIsActive_ = active;
    // A null writer skips only the text; the distributor is informed in either case.
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "CSwcClockGenerator::setActualWindow( myRelativeWindowIsActive = " << active << " )";
    itsISwcCoordDistributor_->setRelativeWindowActive(active);
}

void CSwcClockGenerator::registerWindow() {
    CSwcConfiguration* configuration = itsISewingController_->getItsCSwcConfiguration();
    if (configuration == nullptr) return;
    windowReceiver_->registerWindow(configuration->getTriggerPointForRelativeCoordsProcessing(), 0);
}

// Identifies the window by the trigger point the configuration holds now, so unregister before
// changing that point and register again afterwards.
void CSwcClockGenerator::unregisterWindow() {
    CSwcConfiguration* configuration = itsISewingController_->getItsCSwcConfiguration();
    if (configuration == nullptr) return;
    windowReceiver_->unregisterWindow(configuration->getTriggerPointForRelativeCoordsProcessing());
}

// The name is empty as long as the chart has no current state.
std::string CSwcClockGenerator::getStateName() const {
    const OMChartState* state = chart_.getCurrent();
    return state != nullptr ? state->getStateName() : std::string();
}

}  // namespace SWC
