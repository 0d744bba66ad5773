/*
 * Turns stitch commands into axis moves. Entering the relative window fetches the next command and
 * moves the needle to its absolute X; entering the absolute window carries out its fabric feed and
 * the clutch move. The state chart accepts both notifications in the state active alone, while
 * silent has actuation switched off. Securing and tie-up requests bring the feed to zero where
 * needed, hand prepared command copies to the sewing processor, and may set flags that make a
 * later fetch resume the interrupted command. The axes come from one shared server, so their last
 * values are state common to these paths.
 */
#include "swc/cswccoorddistributor.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "bti/crangevector.h"
#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "swc/cstitchmanager.h"
#include "swc/cswcaxisparameters.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswccommandgetter.h"
#include "swc/cswccommandgettermixedsystem.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswchelper.h"
#include "swc/cswclogicalaxis.h"
#include "swc/cswcthreadtension.h"
#include "swc/cswcthreadtensioncontext.h"
#include "swc/swctrace.h"
#include "uspi/cuspelementposition.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

using namespace AxisParameters;

namespace {

using USPI::IUspDualLayeredCommand;

// The server is a singleton, so what is set on an axis here is seen by its other users too.
CSwcAxisServer& cswcCoordDistributorAxes() { return CSwcAxisServer::getInstance(); }

// The effective TEMP value of a parameter; false when it has none.
bool cswcCoordDistributorValue(const MMU::CRcPtr<PARI::CParameter>& parameter, double& value) {
    // This test has to come first, because the next statement dereferences the returned value
    // without a check of its own. On false the caller's variable keeps its old content, and
    // callers rely on that by presetting a default.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    value = parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
    return true;
}

// A control input of the current position; a parameter of another id is fatal.
bool cswcCoordDistributorInput(USPI::IUniversalSewingProcessor* usp, int32_t id, double& value, bool checkId) {
    // A missing processor counts as a missing value, so callers may pass the controller's pointer
    // on unchecked.
    if (usp == nullptr) return false;
    const auto parameter = usp->getControlInputParameter(id, -1, -1, -1);
    if (checkId && !parameter.isNull()) TQX_CHECK(parameter->getId() == id);
    return cswcCoordDistributorValue(parameter, value);
}

// Counterpart for state outputs of the current position. It makes no comparison of the parameter
// id.
bool cswcCoordDistributorOutput(USPI::IUniversalSewingProcessor* usp, int32_t id, double& value) {
    if (usp == nullptr) return false;
    return cswcCoordDistributorValue(usp->getStateOutputParameter(id, -1, -1, -1), value);
}

// Rounds to the nearest multiple of step, halves away from zero, so positive and negative
// positions behave alike. With step 0.01, -1.236 becomes -123.6, then -124.1, ceil gives -124 and
// the result is -1.24. The step must not be zero.
double cswcCoordDistributorRound(double value, double step) {
    const double scaled = value / step;
    return (scaled >= 0.0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5)) * step;
}

// A null command counts as no move. The result feeds the clutch axis as well as the trace output,
// so it is more than a display helper.
bool cswcCoordDistributorIsMove(const ISwcCoordDistributor::CommandPtr& command) {
    return !command.isNull() && command->getType() == IUspDualLayeredCommand::eMoveDualLayered;
}

// The attribute lets the compiler check the arguments against the format string, which is the
// second parameter.
void cswcCoordDistributorLine(int32_t category, const char* format, ...) __attribute__((format(printf, 2, 3)));
void cswcCoordDistributorLine(int32_t category, const char* format, ...) {
    // vsnprintf cuts a longer line off at 255 characters plus the terminator instead of
    // overrunning the buffer.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    trace(TCSI::TL_INFO, category, text);
}

}  // namespace

// Builds the chart first, then the helpers. The chart's lambdas capture nothing and get the object
// when an event arrives, so they may refer to the controller and the getters before these have
// been checked or created.
CSwcCoordDistributor::CSwcCoordDistributor(ISewingController* controller, OMThread* thread)
    : OMReactive(thread), itsSewingController(controller) {
    using C = CSwcCoordDistributor;
    // The history on sewing is what lets the transitions declared on that parent state return to
    // whichever leaf was current. Without it a stitch update received in silent could end in
    // active although actuation is still off.
    auto working = chart_.orState("working");
    auto sewing = chart_.orState("sewing", working).history();
    auto active = chart_.leaf("active", sewing).entry([](C&) {
        trace(TCSI::TL_INFO, " -----> CSwcCoordDistributor __active__  entered ");
    });
    auto silent = chart_.leaf("silent", sewing).entry([](C&) {
        trace(TCSI::TL_INFO, " -----> CSwcCoordDistributor __silent__  entered ");
    });
    // The leaf and the static actuation flag of the axes change together in these two transitions.
    // Switching the flag elsewhere would let the state name and the real behaviour drift apart.
    chart_.on<toExitSilentMode_CSwcCoordDistributor_Event>(silent).action(&C::enableActuations).to(active);
    chart_.on<toEnterSilentMode_CSwcCoordDistributor_Event>(active).action(&C::disableActuations).to(silent);
    // Declared on active and not on sewing, so in silent neither notification fetches a command or
    // moves an axis. Note the pairing: the relative window triggers the needle side, the absolute
    // window the feed side.
    chart_.on<toNotifyEnterRelativeCoordsWindow_CSwcCoordDistributor_Event>(active)
        .action(&C::needleSideNotification)
        .to(active);
    chart_.on<toNotifyEnterAbsoluteCoordsWindow_CSwcCoordDistributor_Event>(active)
        .action(&C::feedSideNotification)
        .to(active);
    // Keeps a combination start or an ordinary stitch update from changing the pending command
    // while the machine runs. An event that fails the guard is not kept for later by this code.
    auto notRunning = [](C& o) { return !o.itsSewingController->isMachineRunning(); };
    auto skip = [](C& o) { o.myActiveCommandGetter->skipCommand(o.myNextCommand); };
    chart_.on<toSWCStartCurrentCombination_CSwcCoordDistributor_Event>(sewing)
        .guard(notRunning)
        .action(skip)
        .toHistory(sewing);
    // Queued twin of the triggered event above; guard and action have to stay the same in both.
    chart_.on<evSwcStartCurrentCombination>(sewing).guard(notRunning).action(skip).toHistory(sewing);
    chart_.on<toSWCUpdateCurrentStitch_CSwcCoordDistributor_Event>(sewing)
        .guard(notRunning)
        .action([](C& o, toSWCUpdateCurrentStitch_CSwcCoordDistributor_Event& e) { o.doUpdateCurrentStitch(e.value); })
        .toHistory(sewing);
    chart_.on<evSwcUpdateCurrentStitch>(sewing)
        .guard(notRunning)
        .action([](C& o, evSwcUpdateCurrentStitch& e) { o.doUpdateCurrentStitch(e.value); })
        .toHistory(sewing);
    // The immediate variants have no guard and so act on a running machine too. That is the sole
    // difference from the guarded updates above.
    chart_.on<toSwcUpdateCurrentStitchImmediately_CSwcCoordDistributor_Event>(sewing)
        .action([](C& o, toSwcUpdateCurrentStitchImmediately_CSwcCoordDistributor_Event& e) {
            o.doUpdateCurrentStitch(e.value);
        })
        .toHistory(sewing);
    chart_.on<evSwcUpdateCurrentStitchImmediately>(sewing)
        .action([](C& o, evSwcUpdateCurrentStitchImmediately& e) { o.doUpdateCurrentStitch(e.value); })
        .toHistory(sewing);
    // Exists as a queued event without a triggered twin, and without a guard, so it is handled
    // whether or not the machine runs.
    chart_.on<evSwcReleaseDedicatedTieUpStitches>(sewing)
        .action([](C& o, evSwcReleaseDedicatedTieUpStitches& e) { o.doReleaseDedicatedTieUpStitches(e.value); })
        .toHistory(sewing);
    setRootState(chart_.getRoot());

    // From here on the controller is dereferenced, both in this constructor and in the methods,
    // which do not test it again.
    TQX_CHECK(controller != nullptr);
    myCommandGetterMixedSystem = new CSwcCommandGetterMixedSystem(controller, this);
    myCommandGetter = new CSwcCommandGetter(controller, this);
    // Default until readConfiguration chooses; the other getter exists from the start, so
    // switching is just a change of this pointer.
    myActiveCommandGetter = myCommandGetterMixedSystem;
    if (USPI::IUniversalSewingProcessor* usp = controller->getItsIUniversalSewingProcessor()) {
        // Seeds both slots with the same first command. The current one is a clone, so that later
        // changes to the next command, such as zeroed feeds, do not show up in it.
        myNextCommand = usp->getNextUspDualLayeredCommand(myNextCommand);
        if (!myNextCommand.isNull()) setCurrentCommand(myNextCommand->clone());
    }
    // The context must exist first, since the thread tension object is built on a reference to it.
    myThreadTensionContext = new CSwcThreadTensionContext(controller);
    myThreadTension = new CSwcThreadTension(*myThreadTensionContext);
}

CSwcCoordDistributor::~CSwcCoordDistributor() {
    // The thread tension object goes before the context it was built on, the reverse of
    // construction.
    delete myThreadTension;
    delete myThreadTensionContext;
    delete myCommandGetter;
    delete myCommandGetterMixedSystem;
}

// Pushes configuration values into the axes once the chart has been started. A failed start is
// logged and returned, but the setup below runs all the same. Without a configuration the axes
// keep their own settings.
bool CSwcCoordDistributor::startBehavior() {
    bool started = CObservableReactive::startBehavior();
    if (!started) trace(TCSI::TL_WARNING, " CSwcCoordDistributor::startBehavior() failed !!!");
    CSwcAxisServer& axes = cswcCoordDistributorAxes();
    if (CSwcConfiguration* configuration = itsSewingController->getItsCSwcConfiguration()) {
        axes.setAllAxesFlag(configuration->getNotifyDifferentMaxTraversingRangeOnly());
        if (CSwcLogicalAxis* axis = axes.getThreadTensionAxis())
            axis->setMyMappingIsActive(configuration->getMappingSewThreadTensionToTqxThreadTensionIsActive());
        if (CSwcLogicalAxis* axis = axes.getPresserFootPressureAxis())
            axis->setMyMappingIsActive(
                configuration->getMappingSewPresserFootPressureToTqxPresserFootPressureIsActive());
        if (CSwcLogicalAxis* axis = axes.getNeedleBarClutchAxis())
            axis->setMyNeedleBarClutchSpeedRestriction(configuration->getNeedleBarClutchSpeedRestriction());
    }
    // Done whether or not a configuration exists.
    myThreadTension->selectDefaultShifter();
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor()) {
        // An empty parameter is passed, so the processor starts with no mode handed over from
        // here.
        usp->setSecuringStitchMode(ParameterPtr());
    }
    return started;
}

// The result tells whether the thread tension tables were loaded and says nothing about the
// configuration: if that is missing, the getter and the clutch setting stay as they are.
bool CSwcCoordDistributor::readConfiguration() {
    const bool tablesLoaded = myThreadTension->loadTables();
    CSwcConfiguration* configuration = itsSewingController->getItsCSwcConfiguration();
    if (configuration == nullptr) return tablesLoaded;
    if (CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis()) {
        clutch->setMyIsNeedleBarClutchInvolvedAlways(configuration->getSetNeedleBarClutchInvolvedAlways());
    }
    // The getter is exchanged without transferring anything from the old to the new one here, so
    // run this before sewing begins.
    if (configuration->getEnableGetSeparatedCoords()) {
        myActiveCommandGetter = myCommandGetter;
    } else {
        myActiveCommandGetter = myCommandGetterMixedSystem;
    }
    return tablesLoaded;
}

std::string CSwcCoordDistributor::getStateName() const {
    // An empty string stands for a chart that has no current state.
    const OMChartState* state = chart_.getCurrent();
    return state != nullptr ? state->getStateName() : std::string();
}

// --- triggered operations and queued events ---------------------------------

template <class Event>
uint32_t CSwcCoordDistributor::queue(int32_t value) {
    // Coalescing: nothing is queued while an event of the class is pending.
    const uint32_t used = MMU::CEventPool<8>::pool<Event>().getUsedCount();
    // The first value wins. If 3 is pending and 5 is requested, 5 is dropped and the count of
    // pending events, here 1, is returned; 0 means that the value was queued. Callers that need
    // the latest value must check the result.
    if (used != 0) return used;
    OMReactive::post(new Event(value));
    return 0;
}

// The triggered operations go through the chart and not straight to the action methods, so the
// current state and the guards decide whether something happens.
void CSwcCoordDistributor::toEnterSilentMode() { dispatchNow<toEnterSilentMode_CSwcCoordDistributor_Event>(); }

void CSwcCoordDistributor::toExitSilentMode() { dispatchNow<toExitSilentMode_CSwcCoordDistributor_Event>(); }

void CSwcCoordDistributor::notifyEnterAbsoluteCoordsWindow() {
    dispatchNow<toNotifyEnterAbsoluteCoordsWindow_CSwcCoordDistributor_Event>();
}

void CSwcCoordDistributor::notifyEnterRelativeCoordsWindow() {
    dispatchNow<toNotifyEnterRelativeCoordsWindow_CSwcCoordDistributor_Event>();
}

void CSwcCoordDistributor::toSWCStartCurrentCombination() {
    dispatchNow<toSWCStartCurrentCombination_CSwcCoordDistributor_Event>();
}

void CSwcCoordDistributor::toSWCUpdateCurrentStitch(int32_t stitch) {
    dispatchNow<toSWCUpdateCurrentStitch_CSwcCoordDistributor_Event>(stitch);
}

void CSwcCoordDistributor::toSwcUpdateCurrentStitchImmediately(int32_t stitch) {
    dispatchNow<toSwcUpdateCurrentStitchImmediately_CSwcCoordDistributor_Event>(stitch);
}

// Drops the result, so the caller does not learn that a pending event swallowed the request.
void CSwcCoordDistributor::updateCurrentStitch(int32_t stitch) { queue<evSwcUpdateCurrentStitch>(stitch); }

uint32_t CSwcCoordDistributor::updateCurrentStitchImmediately(int32_t stitch) {
    return queue<evSwcUpdateCurrentStitchImmediately>(stitch);
}

uint32_t CSwcCoordDistributor::queueReleaseDedicatedTieUpStitches(int32_t count) {
    return queue<evSwcReleaseDedicatedTieUpStitches>(count);
}

// Variant for callers that do not care whether the request was merged with a pending one.
void CSwcCoordDistributor::releaseDedicatedTieUpStitches(int32_t count) { queueReleaseDedicatedTieUpStitches(count); }

// Lets the active getter rework the next command for the given stitch, then sends the pressure
// again, as it may differ at the new place. The local parameter merely satisfies the helper's
// argument and is not read afterwards.
void CSwcCoordDistributor::doUpdateCurrentStitch(int32_t stitch) {
    myActiveCommandGetter->updateScenario(myNextCommand, stitch);
    ParameterPtr pressure;
    updatePresserFootPressure(CSwcHelper::getPresserFootPressure(pressure));
}

// --- the two stitch notifications ---------------------------------------------

void CSwcCoordDistributor::takeNextCommandAndMoveNeedle() {
    // The flag is copied and cleared before the fetch, so a resume request is used once, and one
    // raised during the fetch survives for the following stitch.
    const bool resume = myResumePending;
    myResumePending = false;
    myActiveCommandGetter->getNextCommand(myNextCommand, resume);
    // The fetch may leave no command. The needle then stays put, but the notifications below are
    // still sent.
    if (!myNextCommand.isNull()) processAbsoluteCoordsTrigger(myNextCommand);
    itsSewingController->forceNotification();
    // The flag comes from the applyBalance variant that ran last, unless the feed side has cleared
    // it since. While it is false, the actual needle X is published as the last penetration; with
    // the flag set that report is left out.
    if (!myEnableNeedleBarClutch) {
        float actual = 0.0f;
        cswcCoordDistributorAxes().getNeedlePositionXAxis()->getActualValue(actual);
        itsSewingController->sendParameterChanged(makeParameter(SEW_LAST_NPX_PENETRATION, actual));
    }
    itsSewingController->setTestPin2(false);
    itsSewingController->publishElementPointerIndex(true);
}

// Runs before the needle moves. The axis's last value is still that of the previous stitch here
// and would be overwritten by the move inside takeNextCommandAndMoveNeedle.
void CSwcCoordDistributor::needleSideNotification() {
    // Presets true so that a machine without a clutch axis stores the position at each
    // notification. If the clutch reports false, the older stored position is kept.
    bool engaged = true;
    if (CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis()) clutch->getLastValue(engaged);
    if (engaged) cswcCoordDistributorAxes().getNeedlePositionXAxis()->getLastValue(myLastNeedlePositionX);
    takeNextCommandAndMoveNeedle();
}

void CSwcCoordDistributor::feedSideNotification() {
    // The getter may change or clear the next command here, hence the null test after it.
    myActiveCommandGetter->prepareRelativeStep(myNextCommand);
    if (!myNextCommand.isNull()) processRelativeCoordsTrigger(myNextCommand);
    // Taken and cleared even if there is no clutch axis, so the request holds for one stitch and
    // cannot leak into the next one.
    const bool enable = myEnableNeedleBarClutch;
    myEnableNeedleBarClutch = false;
    if (CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis()) {
        USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
        // The clutch takes part if the combination can be sewn or the processor's regular supplier
        // strategy asks for it. The flag is set before doMove, so the move is made with the value
        // for this stitch.
        const bool involved =
            itsSewingController->isCombinationSewable() || (usp != nullptr && usp->getRegularSupplierStrategyValue());
        clutch->setMyIsNeedleBarClutchInvolved(involved);
        clutch->doMove(enable);
    }
    itsSewingController->setTestPin2(false);
}

// --- coordinate processing ------------------------------------------------------

void CSwcCoordDistributor::processAbsoluteCoordsTrigger(CommandPtr& command) {
    if (command.isNull()) return;
    doMoveAbsoluteXAxis(static_cast<float>(command->getAbsoluteX()));
    cswcCoordDistributorAxes().getNeedlePositionYAxis()->doMove(0.0f);
    computeThreadConsumption(myCurrentCommand, command);
    // Tested up front so that the lines and tables are not formatted when the trace is off; the
    // same test guards the other trace blocks.
    if (trace.isEnabled(TCSI::TL_INFO)) {
        cswcCoordDistributorLine(TCSI::TC_PROCESSING, "coords   Test for ThreadTensionStrategy ---> next npx = %f",
                                 command->getXRelative() + command->getAbsoluteX());
        traceAbsCoords(command);
    }
}

// Feed half of a stitch. The upper feed starts from the same Y as the lower one and then gets its
// own balance on top, so both follow a change of the command's feed.
void CSwcCoordDistributor::processRelativeCoordsTrigger(CommandPtr& command) {
    if (command.isNull()) return;
    CSwcAxisServer& axes = cswcCoordDistributorAxes();
    axes.getFeedXAxis()->doMove(static_cast<float>(command->getFabricFeedX()));
    calcYPosition(command->getFabricFeedY());
    float upper = static_cast<float>(command->getFabricFeedY());
    applyUpperFeedBalance(upper);
    axes.getUpperFeedYAxis()->doMove(upper);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        cswcCoordDistributorLine(TCSI::TC_PROCESSING, "coords   Test for ThreadTensionStrategy ---> next npx = %f",
                                 command->getXRelative() + command->getAbsoluteX());
        traceRelCoords(command);
    }
}

void CSwcCoordDistributor::doMoveAbsoluteXAxis(float x) {
    CSwcAxisServer& axes = cswcCoordDistributorAxes();
    CSwcLogicalAxis* npx = axes.getNeedlePositionXAxis();
    float previous = 0.0f;
    // Has to be read before doMove below replaces it. It is the position last sent to the axis,
    // whereas myLastNeedlePositionX is the one kept while the clutch reported true; the two can
    // differ.
    npx->getLastValue(previous);
    if (ISwcThreadTensionShifter* shifter = myThreadTension->getShifter())
        shifter->notifyNewNeedlePosition(previous, x);
    // Looks one stitch ahead by adding the relative X of the pending command to the target. With x
    // = 1.5 and a relative X of -3.0 the following position is -1.5. Without a pending command it
    // equals the target.
    const float next = x + (myNextCommand.isNull() ? 0.0f : static_cast<float>(myNextCommand->getXRelative()));
    npx->doMove(myLastNeedlePositionX, x, next);
    // A constant here, so the clutch axis decides from the current and the next command.
    const bool previousNbc = false;
    const bool currentNbc = cswcCoordDistributorIsMove(myCurrentCommand);
    const bool nextNbc = cswcCoordDistributorIsMove(myNextCommand);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        cswcCoordDistributorLine(TCSI::TC_OUT, "CSwcCoordDistributor::doMoveAbsoluteXAxis( aPreviousNbcValue = %d",
                                 previousNbc);
        cswcCoordDistributorLine(TCSI::TC_OUT, "                                          aCurrentNbcValue = %d",
                                 currentNbc);
        cswcCoordDistributorLine(TCSI::TC_OUT, "                                          aNextNbcValue = %d", nextNbc);
    }
    axes.getNeedleBarClutchAxis()->doSkipStitch(previousNbc, currentNbc, nextNbc);
}

// Sends the feed Y to the axis and, if the processor supplies a current LMS length, reports the
// same value as LMS correction. Each failure on the way is logged and ends the reporting alone;
// the feed moves in all cases.
void CSwcCoordDistributor::calcYPosition(double y) {
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor()) {
        if (!usp->getControlInputParameter(SEW_LMS_CURRENT_LENGTH, -1, -1, -1).isNull()) {
            const auto correction = usp->getControlInputParameter(SEW_LMS_CORRECTION, -1, -1, -1);
            if (correction.isNull()) {
                trace(TCSI::TL_WARNING,
                      "CActuationDriver::calcYPosition() --> setControlLinkValue( PARI::SEW_LMS_CORRECTION )  FAILED "
                      "---> Parameter NOT supported by ControlLink");
            } else {
                // Works on a clone, so the parameter obtained from the processor is not altered by
                // writing the temporary value.
                ParameterPtr copy(correction->clone());
                copy->setTempFloat(static_cast<float>(y));
                const USPI::CUspElementPosition current;
                if (!usp->setControlLinkValue(copy, &current, true, true, false, true)) {
                    trace(TCSI::TL_WARNING,
                          "CActuationDriver::calcYPosition() --> setControlLinkValue( PARI::SEW_LMS_CORRECTION )  "
                          "failed  ControlLink returned false");
                }
            }
        }
    }
    cswcCoordDistributorAxes().getFeedYAxis()->doMove(static_cast<float>(y));
}

void CSwcCoordDistributor::applyUpperFeedBalance(float& value) {
    // Fallback limits that apply when there is no upper feed axis; otherwise the axis overwrites
    // them.
    float lower = -5.0f;
    float upper = 5.0f;
    if (CSwcLogicalAxis* axis = cswcCoordDistributorAxes().getUpperFeedYAxis()) {
        axis->getMaxNegativeValue(lower);
        axis->getMaxPositiveValue(upper);
    }
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    // Leaves before the clamping, so without a processor the value passes through unchanged. A
    // missing configuration or balance differs: the shift stays 0 but the limits are still
    // enforced.
    if (usp == nullptr) return;
    float shift = 0.0f;
    double balance = 0.0;
    CSwcConfiguration* configuration = itsSewingController->getItsCSwcConfiguration();
    if (configuration != nullptr && cswcCoordDistributorInput(usp, SEW_BALANCE_UPPER_Y, balance, false)) {
        shift = static_cast<float>(balance) * 100.0f * configuration->getBalanceYResolution();
    }
    // The shift follows the direction of the feed and so lengthens the stitch both ways. With a
    // shift of 0.2, 2.0 becomes 2.2 and -2.0 becomes -2.2. Zero counts as forward and becomes 0.2.
    value = value >= 0.0f ? value + shift : value - shift;
    if (value > upper) value = upper;
    if (value < lower) value = lower;
}

namespace {

// Shared by X and Y; the flag x picks axis, limits and resolution. Each early return leaves the
// value as it came in, unclamped. The last lines alone change it.
void cswcCoordDistributorBalance(ISewingController* controller, double& value, int32_t id, bool x) {
    USPI::IUniversalSewingProcessor* usp = controller->getItsIUniversalSewingProcessor();
    if (usp == nullptr) return;
    double type = 0.0;
    if (cswcCoordDistributorOutput(usp, SEW_PATTERN_TYPE, type) && static_cast<int32_t>(type) == 44) return;
    float lower = x ? -1.08f : -5.0f;
    float upper = x ? 1.08f : 5.0f;
    CSwcLogicalAxis* axis =
        x ? CSwcAxisServer::getInstance().getFeedXAxis() : CSwcAxisServer::getInstance().getFeedYAxis();
    if (axis != nullptr) {
        axis->getMaxNegativeValue(lower);
        axis->getMaxPositiveValue(upper);
    }
    // An action is left out of the balance if its segment is marked as selective and the action's
    // own output is 0. A missing action output counts as wanted. The test does not look at the
    // axis, so it governs X as well as Y.
    double selective = 0.0;
    bool wanted = true;
    if (cswcCoordDistributorOutput(usp, SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, selective) && selective != 0.0) {
        double balanced = 1.0;
        if (cswcCoordDistributorOutput(usp, SEW_ACTION_HAS_TO_BE_Y_BALANCED, balanced)) wanted = balanced != 0.0;
    }
    if (!wanted) return;
    double balance = 0.0;
    CSwcConfiguration* configuration = controller->getItsCSwcConfiguration();
    // The id check is on here: a parameter of a different id would stop the program instead of
    // shifting the feed by a wrong amount.
    if (configuration == nullptr || !cswcCoordDistributorInput(usp, id, balance, true)) return;
    const float resolution = x ? configuration->getBalanceXResolution() : configuration->getBalanceYResolution();
    // Added with its sign, regardless of the feed direction, unlike the upper feed. A shift of 0.2
    // turns 2.0 into 2.2 but -2.0 into -1.8. With the fallback X limits, 1.0 plus 0.2 is cut to
    // 1.08.
    value += balance * 100.0 * resolution;
    if (value > upper) value = upper;
    if (value < lower) value = lower;
}

}  // namespace

void CSwcCoordDistributor::applyBalanceX(double& value) {
    cswcCoordDistributorBalance(itsSewingController, value, SEW_BALANCE_X, true);
}

void CSwcCoordDistributor::applyBalanceY(double& value) {
    cswcCoordDistributorBalance(itsSewingController, value, SEW_BALANCE_Y, false);
}

// Writes the balanced feeds back into the command, so a second call on the same command would
// shift it twice. The clutch flag is cleared even for a null command.
void CSwcCoordDistributor::applyBalance(CommandPtr& command) {
    myEnableNeedleBarClutch = false;
    if (command.isNull()) return;
    double x = command->getFabricFeedX();
    double y = command->getFabricFeedY();
    applyBalanceX(x);
    applyBalanceY(y);
    command->setFabricFeedX(x);
    command->setFabricFeedY(y);
}

void CSwcCoordDistributor::applyBalanceAndEnableNeedleBarClutch(CommandPtr& command) {
    applyBalance(command);
    // Has to follow applyBalance, which clears the flag. It is set for a null command too.
    myEnableNeedleBarClutch = true;
}

// Runs both halves of a stitch in one go. A negative pattern index means that no pattern is
// current, and nothing happens. In contrast to applyBalance the clutch flag is left alone.
void CSwcCoordDistributor::processCommand(CommandPtr& command) {
    if (CSwcHelper::getCurrentPatternIndex() < 0 || command.isNull()) return;
    double x = command->getFabricFeedX();
    double y = command->getFabricFeedY();
    applyBalanceX(x);
    applyBalanceY(y);
    command->setFabricFeedX(x);
    command->setFabricFeedY(y);
    processAbsoluteCoordsTrigger(command);
    processRelativeCoordsTrigger(command);
}

// Takes the straight distance between two penetrations as the thread length: needle travel to the
// new command plus the feed of the current one. A relative X of 2.5, feed X 0.5 and feed Y 4 give
// sqrt(3 * 3 + 4 * 4) = 5. If either command is missing, the shifter is not told anything.
void CSwcCoordDistributor::computeThreadConsumption(const CommandPtr& current, const CommandPtr& command) {
    if (current.isNull() || command.isNull()) return;
    const double dx = command->getXRelative() + current->getFabricFeedX();
    const double dy = current->getFabricFeedY();
    const double consumption = std::sqrt(dx * dx + dy * dy);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "ThreadConsumption = " + std::to_string(consumption) +
                                 " mm  Achtung: Quimbrel noch nicht berücksichtigt......");
    }
    if (ISwcThreadTensionShifter* shifter = myThreadTension->getShifter())
        shifter->notifyNewThreadConsumption(static_cast<float>(consumption));
}

// --- needle-bar ranges -----------------------------------------------------------

std::vector<double> CSwcCoordDistributor::readPairList(int32_t id) {
    // Remembers the raw list last seen for each id, so a faulty list is logged when it appears and
    // not at each stitch. Being static, the memory is common to the objects of this class.
    static std::map<int32_t, std::vector<double>> reported;
    std::vector<double> values;
    const auto parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) {
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        // Whole numbers are widened to double. A value of another type is treated like a missing
        // parameter and gives an empty list.
        if (value->isDoubleVector()) {
            values = value->getDoubleVector();
        } else if (value->isLongVector()) {
            for (int32_t item : value->getLongVector()) values.push_back(item);
        }
    }
    std::vector<std::pair<double, double>> pairs;
    bool repaired = values.size() % 2 != 0;
    // Stops before an incomplete pair. {3, 1, -2, 0, 5} yields (1, 3) and (-2, 0), drops the 5,
    // and after sorting returns {-2, 0, 1, 3}. The result therefore has an even length, on which
    // fitToNeedleBarBarrier relies.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        double low = values[i];
        double high = values[i + 1];
        if (low > high) {
            std::swap(low, high);
            repaired = true;
        }
        pairs.emplace_back(low, high);
    }
    // Pairs compare by their lower edge and then by the upper one. Overlapping pairs are kept as
    // they are and not merged.
    if (!std::is_sorted(pairs.begin(), pairs.end())) {
        std::sort(pairs.begin(), pairs.end());
        repaired = true;
    }
    auto& last = reported[id];
    // Reading the name needs no null check: a repair implies that the list had entries, and so
    // that the parameter exists.
    if (repaired && last != values) {
        trace(TCSI::TL_ERROR, std::string("CSwcCoordDistributor: parameter ") + parameter->getName() +
                                  " holds no ordered list of complete pairs --> repaired");
    }
    // Stored for correct lists too; a faulty list that returns after a correct one is thus logged
    // again.
    last = values;
    std::vector<double> result;
    for (const auto& [low, high] : pairs) {
        result.push_back(low);
        result.push_back(high);
    }
    return result;
}

// Tells whether the value lies in an allowed range, after moving it there if adjust is set.
// Without ranges the answer is false, and both value and adjusted keep what the caller put in.
bool CSwcCoordDistributor::fitToNeedleBarRanges(double& value, bool adjust, bool& adjusted) {
    if (trace.isEnabled(TCSI::TL_INFO))
        cswcCoordDistributorLine(TCSI::TC_IN,
                                 "CSwcCoordDistributor::fitToNeedleBarRanges()     Vor Anpassung   aValue = %f", value);
    bool result = false;
    const BTI::CRangeVector ranges(readPairList(TQX_ALLOWED_NEEDLE_BAR_RANGE));
    std::vector<double> edges;
    ranges.getBoundaries(&edges);
    if (!edges.empty()) {
        if (adjust) {
            const double margin = itsSewingController->getRestrictedRangeXTolerance();
            // The fit works on a copy, which is taken over only when fitIntoRange returns false.
            double v = value;
            if (ranges.fitIntoRange(v, margin)) {
                adjusted = false;
            } else {
                adjusted = true;
                value = v;
            }
            // A running machine switches the correction on and nothing here switches it off again,
            // so the barrier test below may also apply after the machine has stopped.
            if (itsSewingController->isMachineRunning()) itsSewingController->setNeedleBarRangeCorrectionActive(true);
            if (itsSewingController->isNeedleBarRangeCorrectionActive()) {
                float actual = 0.0f;
                cswcCoordDistributorAxes().getNeedlePositionXAxis()->getActualValue(actual);
                // Comes after the range fit because it limits the travel from the present needle
                // position and has the last word. A change made here is not reported through
                // adjusted.
                fitToNeedleBarBarrier(actual, value);
            }
        }
        // Judges the final value, after both corrections.
        result = ranges.contains(value, 0.1);
    }
    if (trace.isEnabled(TCSI::TL_INFO))
        cswcCoordDistributorLine(TCSI::TC_OUT,
                                 "CSwcCoordDistributor::fitToNeedleBarRanges()     Nach Anpassung  aValue = %f", value);
    return result;
}

bool CSwcCoordDistributor::fitCommandToNeedleBarRanges(CommandPtr& command, bool adjust) {
    if (command.isNull()) return false;
    double x = command->getAbsoluteX();
    // Needed for the call but not passed on; the caller learns just whether the resulting position
    // is allowed.
    bool adjusted = false;
    const bool result = fitToNeedleBarRanges(x, adjust, adjusted);
    command->setAbsoluteX(x);
    return result;
}

// Keeps the needle from leaving the barrier pair it stands in. With pairs (-4.5, -1) and (1, 4.5),
// a needle at 2 and a target of -3, the pair (1, 4.5) applies and the target becomes 1 + 0.1 =
// 1.1.
void CSwcCoordDistributor::fitToNeedleBarBarrier(float current, double& target) {
    const std::vector<double> barrier = readPairList(TQX_NEEDLE_BAR_BARRIER);
    if (barrier.empty()) return;
    const double c = cswcCoordDistributorRound(current, 0.01);
    // The rounded target is written back at once, so the caller gets two decimals even if no limit
    // is hit. Rounding keeps tiny float differences from deciding the comparisons below.
    target = cswcCoordDistributorRound(target, 0.01);
    // Travel this short is let through without looking at the barrier.
    if (std::fabs(c - target) <= 0.05) return;
    // Fallback if the needle stands in none of the pairs: the last one, which is the highest after
    // sorting. The index cannot underflow, since the list is not empty and has an even length.
    double lo = barrier[barrier.size() - 2];
    double hi = barrier[barrier.size() - 1];
    for (std::size_t i = 0; i + 1 < barrier.size(); i += 2) {
        // The edges belong to the pair. If two pairs share an edge, the lower pair is found first
        // and wins.
        if (barrier[i] <= c && c <= barrier[i + 1]) {
            lo = barrier[i];
            hi = barrier[i + 1];
            break;
        }
    }
    lo = cswcCoordDistributorRound(lo, 0.01);
    hi = cswcCoordDistributorRound(hi, 0.01);
    // Direction matters: the upper edge limits upward travel, the lower edge limits downward
    // travel. The target ends 0.1 inside the pair and not on its edge.
    if (target > c && target > hi) {
        target = hi - 0.1;
    } else if (target <= c && target < lo) {
        target = lo + 0.1;
    }
}

// --- traversing ranges -----------------------------------------------------------

void CSwcCoordDistributor::setMaxDifferenceCoords(double r1, double r2, double r3, double r4, double r5, double r6,
                                                  double r7, double r8, double r9, double r10, double r11, double r12,
                                                  bool force) {
    // The twelve numbers are four groups of three, for needle X, needle Y, feed X and feed Y.
    // Within a group the first number is passed to the axis last, after the lower and upper ends;
    // mind this when changing the order.
    CSwcAxisServer& axes = cswcCoordDistributorAxes();
    axes.getNeedlePositionXAxis()->setMaxTraversingRange(static_cast<float>(r2), static_cast<float>(r3),
                                                         static_cast<float>(r1), force);
    axes.getNeedlePositionYAxis()->setMaxTraversingRange(static_cast<float>(r5), static_cast<float>(r6),
                                                         static_cast<float>(r4), force);
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    double combination = 0.0;
    double pattern = 0.0;
    // Inputs that are missing leave the angles at 0. The sum is brought down to 360 or less: 180 +
    // 270 = 450 becomes 90. Exactly 360 stays and is treated as not rotated by the comparison
    // below.
    cswcCoordDistributorInput(usp, SEW_COMBINATION_ORIENTATION_ANGLE, combination, false);
    cswcCoordDistributorInput(usp, SEW_PATTERN_ORIENTATION_ANGLE, pattern, false);
    double angle = combination + pattern;
    while (angle > 360.0) angle -= 360.0;
    double balance = 0.0;
    const bool balanced = cswcCoordDistributorInput(usp, SEW_BALANCE_X, balance, false) && balance != 0.0;
    // The given feed X range is used for an unrotated pattern with no positive orientation and no
    // X balance. Otherwise the whole range of the axis is opened instead, and force is not passed
    // on in that case.
    if ((angle > 0.01 && angle < 359.99) || (usp != nullptr && usp->hasPositiveOrientation()) || balanced) {
        setFeedXRangeMode(true);
    } else {
        axes.getFeedXAxis()->setMaxTraversingRange(static_cast<float>(r8), static_cast<float>(r9),
                                                   static_cast<float>(r7), force);
    }
    axes.getFeedYAxis()->setMaxTraversingRange(static_cast<float>(r11), static_cast<float>(r12),
                                               static_cast<float>(r10), force);
    // Both ends go through the upper feed balance, which pushes them outwards for a positive
    // shift: -2 and 2 with a shift of 0.2 become -2.2 and 2.2. The third value stays that of the
    // lower feed.
    float lower = static_cast<float>(r11);
    float upper = static_cast<float>(r12);
    applyUpperFeedBalance(lower);
    applyUpperFeedBalance(upper);
    axes.getUpperFeedYAxis()->setMaxTraversingRange(lower, upper, static_cast<float>(r10), force);
}

void CSwcCoordDistributor::setFeedXRangeMode(bool active) {
    CSwcLogicalAxis* axis = cswcCoordDistributorAxes().getFeedXAxis();
    if (active) {
        float lower = 0.0f;
        float upper = 0.0f;
        axis->getMaxNegativeValue(lower);
        axis->getMaxPositiveValue(upper);
        // Takes half the span as third value, so limits of -1.08 and 1.08 give 1.08. If the axis
        // does not fill in its limits, the presets make it a zero range.
        axis->setMaxTraversingRange(lower, upper, (upper - lower) / 2.0f, false);
    } else {
        axis->setMaxTraversingRange(0.0f, 0.0f, 0.0f, false);
    }
}

// --- trace tables -------------------------------------------------------------------

std::string CSwcCoordDistributor::combinationTitle() const {
    // Shown if there is no stitch manager, the controller has no title, or the title is empty. The
    // manager itself is merely tested for presence.
    std::string title = "undefined";
    if (CStitchManager* manager = itsSewingController->getItsCStitchManager()) {
        (void)manager;
        std::string text;
        if (itsSewingController->getCombinationTitle(text) && !text.empty()) title = text;
    }
    return title;
}

void CSwcCoordDistributor::traceAbsCoords(const CommandPtr& command) {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    // Moves and other commands go out under different categories, so they can be told apart in the
    // trace.
    const int32_t category = cswcCoordDistributorIsMove(command) ? TCSI::TC_IN : TCSI::TC_OUT;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    CSwcHelper::getCurrentIndexes(pattern, segment, action);
    // A scale of -1 in the table means that the processor supplied none.
    double scale = -1.0;
    cswcCoordDistributorInput(usp, SEW_SCALE_X, scale, true);
    // The counter starts again on a new pattern or segment, but not on a new action within one. It
    // advances in this trace routine, so it counts the stitches traced and stands still while the
    // trace is off.
    if (pattern != tableSegmentPattern_ || segment != tableSegment_) {
        tableSegmentPattern_ = pattern;
        tableSegment_ = segment;
        tableSegmentCount_ = 0;
    }
    ++tableSegmentCount_;
    float tension = 0.0f;
    cswcCoordDistributorAxes().getThreadTensionAxis()->getLastValue(tension);
    trace(TCSI::TL_INFO, category, "coords --- processAbsCoords() -------- Title: " + combinationTitle());
    trace(TCSI::TL_INFO, category, "coords   Pat  Seg  Act                 Axis-Coords   Quimbrel   Segment-Length");
    cswcCoordDistributorLine(category, "coords %4d%5d%5d   ScaleX %5.3f   NPX  %6.3f%s%17d", pattern, segment, action,
                             scale, command->getAbsoluteX(),
                             cswcCoordDistributorIsMove(command) ? "      ON   " : "     OFF   ", tableSegmentCount_);
    cswcCoordDistributorLine(
        category,
        "coords                                 NPY    none   TTA  %6.3f   Achtung, das ist immer ein "
        "alter Wert....weil hier noch nicht berechnet...",
        static_cast<double>(tension));
    trace(TCSI::TL_INFO, category, "coords --------------------------------------------------------------- done ---");
}

// Feed-side twin of the table above. It leaves the stitch counter alone, so a stitch is not
// counted twice. Missing lengths are shown as 0 and a missing scale as -1.
void CSwcCoordDistributor::traceRelCoords(const CommandPtr& command) {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    const int32_t category = cswcCoordDistributorIsMove(command) ? TCSI::TC_IN : TCSI::TC_OUT;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    CSwcHelper::getCurrentIndexes(pattern, segment, action);
    double scale = -1.0;
    cswcCoordDistributorInput(usp, SEW_SCALE_Y, scale, true);
    double lms = 0.0;
    cswcCoordDistributorInput(usp, SEW_LMS_CURRENT_LENGTH, lms, false);
    double accumulated = 0.0;
    cswcCoordDistributorInput(usp, SEW_SEGMENT_ACCUMULATED_LENGTH, accumulated, false);
    trace(TCSI::TL_INFO, category, "coords --- processRelCoords() -------- Title: " + combinationTitle());
    trace(TCSI::TL_INFO, category, "coords   Pat  Seg  Act                 Axis-Coords   Quimbrel   Segment-Length");
    cswcCoordDistributorLine(category, "coords %4d%5d%5d   ScaleY %5.3f   FFX  %6.3f%sLMS-Value    %9.3fmm", pattern,
                             segment, action, scale, command->getFabricFeedX(),
                             cswcCoordDistributorIsMove(command) ? "     ON        " : "     OFF       ", lms);
    cswcCoordDistributorLine(category,
                             "coords                                 FFY  %6.3f               AccumulatedY %9.3fmm",
                             command->getFabricFeedY(), accumulated);
    trace(TCSI::TL_INFO, category,
          "coords ----------------------------------------------------------------------------- done ---");
}

// --- securing, tie-up, clutch and generator operations -------------------------------

ISewingController::ParameterPtr CSwcCoordDistributor::makeParameter(int32_t id, float value) const {
    // The id is narrowed to 16 bits, so pass ids up to 65535. The returned pointer holds a fresh
    // parameter that nobody else refers to yet.
    return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value)));
}

// Y goes through calcYPosition and not straight to the axis, so the LMS correction is set to 0 as
// well. The upper feed is not moved here.
void CSwcCoordDistributor::moveFeedToZero() {
    cswcCoordDistributorAxes().getFeedXAxis()->doMove(0.0f);
    calcYPosition(0.0);
}

void CSwcCoordDistributor::processStitchValue(ParameterPtr value) {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    if (!myCurrentCommand.isNull() && usp != nullptr) {
        // The clone takes the rounded needle position, so the current command itself stays as it
        // was.
        CommandPtr clone = myCurrentCommand->clone();
        clone->setNominalAbsoluteX(cswcCoordDistributorRound(myLastNeedlePositionX, 0.001));
        double number = 0.0;
        cswcCoordDistributorValue(value, number);
        // Positions are passed as whole thousandths, 1.25 as 1250. The cast cuts off the rest
        // towards zero. A missing next command is reported as 0, as is a value that cannot be
        // read.
        usp->notifyParameter(static_cast<int32_t>(clone->getAbsoluteX() * 1000.0),
                             myNextCommand.isNull() ? 0 : static_cast<int32_t>(myNextCommand->getAbsoluteX() * 1000.0),
                             static_cast<int32_t>(number));
    }
    // Done even if nothing could be reported, so sewing goes back to the regular generator in any
    // case.
    switchToRegularGenerator(false);
    doUpdateCurrentStitch(-1);
}

// Reads what the axes report as actual, as opposed to the last values sent. Call it before
// moveFeedToZero if the old feed is still needed.
CSwcCoordDistributor::AxisPositions CSwcCoordDistributor::actualAxisPositions() {
    CSwcAxisServer& axes = cswcCoordDistributorAxes();
    AxisPositions at;
    axes.getNeedlePositionXAxis()->getActualValue(at.needleX);
    axes.getFeedXAxis()->getActualValue(at.feedX);
    axes.getFeedYAxis()->getActualValue(at.feedY);
    return at;
}

// Prepares start and target commands for securing stitches. Start has no feed; the target
// describes where the interrupted stitch was heading. What counts as position and feed depends on
// whether the relative window is active.
void CSwcCoordDistributor::processSecuringRequest(bool breakAtEnd, ParameterPtr republish, ParameterPtr mode,
                                                  bool keepFeedPosition) {
    // Stored before the check for missing commands, so it is sent later by
    // sendTieUpStitchesParameter even if nothing else is done. An empty parameter clears an
    // earlier one.
    myParameterToRepublish = republish.isNull() ? ParameterPtr() : ParameterPtr(republish->clone());
    if (myNextCommand.isNull() || myCurrentCommand.isNull()) {
        trace(TCSI::TL_WARNING, "CSwcCoordDistributor::processSecuringRequest()  no command --> nothing done");
        return;
    }
    // Must precede the branches, since these send the feed to zero and the target still needs the
    // old feed.
    const auto [npx, feedX, feedY] = actualAxisPositions();
    CommandPtr start = myNextCommand->clone();
    CommandPtr target = myNextCommand->clone();
    if (isRelativeCoordsRegion()) {
        // When sewing breaks off here and the feed need not be kept, the rest of the stitch is
        // given up: the pending command loses its feed and no resume is prepared.
        if (breakAtEnd && !keepFeedPosition) {
            start->setFabricFeedX(0.0).setFabricFeedY(0.0);
            myNextCommand->setFabricFeedX(0.0).setFabricFeedY(0.0);
        } else {
            // The interrupted stitch is to be continued. The fetch-time copies are saved and the
            // flag is set; switchToRegularGenerator turns it into a resume request, which the next
            // fetch hands to the getter.
            mySecuringStitchesPending = true;
            setSavedCurrentCommand(myCommandBeforeFetch);
            setSavedNextCommand(myCommandFetchedLast);
            start->setAbsoluteX(myLastNeedlePositionX).setFabricFeedX(0.0).setFabricFeedY(0.0);
            target->setAbsoluteX(myLastNeedlePositionX).setFabricFeedX(feedX).setFabricFeedY(feedY);
            moveFeedToZero();
        }
    } else {
        // Outside the relative window the actual needle position is the reference, and the feed
        // still to be described is that of the current command.
        start->setAbsoluteX(npx).setFabricFeedX(0.0).setFabricFeedY(0.0);
        target->setAbsoluteX(npx)
            .setFabricFeedX(myCurrentCommand->getFabricFeedX())
            .setFabricFeedY(myCurrentCommand->getFabricFeedY());
        moveFeedToZero();
    }
    start->setBreakCode(breakAtEnd ? 2 : 0);
    target->setBreakCode(breakAtEnd ? 2 : 0);
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor()) {
        usp->notifySecuringStitchModeChanged(start, target, mode);
    }
    // With a resume pending, the first securing command is fetched at once instead of waiting for
    // the next needle-side notification.
    if (mySecuringStitchesPending) takeNextCommandAndMoveNeedle();
}

// Prepares tie-up stitches for a thread cut. The three cases differ in the needle position handed
// over; all of them stop the feed, and the processor gets the start command.
void CSwcCoordDistributor::updateTieUpStitches() {
    myParameterToRepublish = ParameterPtr(new PARI::CParameter(TQX_TIE_UP_STITCHES, new PARI::CVariant(int32_t{0})));
    if (myNextCommand.isNull() || myCurrentCommand.isNull()) {
        trace(TCSI::TL_WARNING, "CSwcCoordDistributor::updateTieUpStitches()  no command --> nothing done");
        return;
    }
    const auto [npx, feedX, feedY] = actualAxisPositions();
    CommandPtr start = myNextCommand->clone();
    CommandPtr target = myNextCommand->clone();
    // Tested before the window, so a running machine takes this path in either window. The start
    // command keeps the needle position of the pending one.
    if (itsSewingController->isMachineRunning()) {
        start->setFabricFeedX(0.0).setFabricFeedY(0.0);
        target->setAbsoluteX(npx)
            .setFabricFeedX(myCurrentCommand->getFabricFeedX())
            .setFabricFeedY(myCurrentCommand->getFabricFeedY());
        moveFeedToZero();
        // The pending command must lose its feed as well, or the next feed-side notification would
        // move the fabric after all.
        myNextCommand->setFabricFeedX(0.0).setFabricFeedY(0.0);
    } else if (isRelativeCoordsRegion()) {
        start->setAbsoluteX(myLastNeedlePositionX).setFabricFeedX(0.0).setFabricFeedY(0.0);
        target->setAbsoluteX(myLastNeedlePositionX).setFabricFeedX(feedX).setFabricFeedY(feedY);
        // The target of the pending command has already been sent in this window. Sending the
        // actual position replaces it, so the needle stays where it is.
        doMoveAbsoluteXAxis(npx);
        moveFeedToZero();
        myNextCommand->setFabricFeedX(0.0).setFabricFeedY(0.0);
    } else {
        start->setAbsoluteX(npx).setFabricFeedX(0.0).setFabricFeedY(0.0);
        target->setAbsoluteX(npx)
            .setFabricFeedX(myCurrentCommand->getFabricFeedX())
            .setFabricFeedY(myCurrentCommand->getFabricFeedY());
        moveFeedToZero();
    }
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor()) {
        usp->prepareSecuringStitchesOnThreadCut(start);
    }
}

// Closes a tie-up: reports 0, sends the parameter kept by the earlier request, and returns to the
// regular generator.
void CSwcCoordDistributor::sendTieUpStitchesParameter() {
    sendLong(TQX_TIE_UP_STITCHES, 0);
    if (!myParameterToRepublish.isNull()) {
        itsSewingController->sendParameterChanged(ParameterPtr(myParameterToRepublish->clone()));
        // Cleared after sending, so a second call does not publish the same parameter again.
        myParameterToRepublish = ParameterPtr();
    }
    switchToRegularGenerator(false);
    myActiveCommandGetter->setSkipAccumulation(true);
}

void CSwcCoordDistributor::releaseTieUpStitchesIfPending() {
    const auto parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(SEW_TIE_UP_STITCHES);
    // A parameter without a value, with 0 or with a negative number means that nothing is waiting.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    if (parameter->getValue(PARI::CParameter::TEMP, true)->asLong() <= 0) return;
    // The release is merely queued at this point, while the parameter is sent on right away.
    releaseDedicatedTieUpStitches(0);
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(parameter);
}

void CSwcCoordDistributor::doReleaseDedicatedTieUpStitches(int32_t count) {
    // Clutch request and stitch update are carried out before the check, so they take effect even
    // without commands.
    itsSewingController->setNeedleBarClutchRequired(false);
    itsSewingController->updateCurrentStitch(-1, false);
    if (myNextCommand.isNull() || myCurrentCommand.isNull()) {
        trace(TCSI::TL_WARNING, "CSwcCoordDistributor::doReleaseDedicatedTieUpStitches()  no command --> nothing done");
        return;
    }
    // Both steps are needed: this one stops the feed of the coming stitch, the next one takes back
    // the feed already sent.
    myNextCommand->setFabricFeedX(0.0).setFabricFeedY(0.0);
    moveFeedToZero();
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor()) {
        usp->insertTieUpStitches(count, myCurrentCommand->clone());
    }
}

bool CSwcCoordDistributor::applyTieUpStitchTarget() {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    double x = 0.0;
    double y = 0.0;
    // On false nothing has been moved or switched, so the caller can carry on as before.
    if (usp == nullptr || !usp->getTieUpStitchTarget(x, y)) return false;
    cswcCoordDistributorAxes().getFeedXAxis()->doMove(static_cast<float>(x));
    calcYPosition(y);
    switchToRegularGenerator(false);
    return true;
}

void CSwcCoordDistributor::refreshCommandList() {
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor())
        usp->refreshRegularCommandList();
}

void CSwcCoordDistributor::getRegularSupplierValue() {
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor())
        usp->getRegularSupplierValue();
}

// The flag is static in the axis class and covers the logical axes together, not just those used
// by this object.
void CSwcCoordDistributor::disableActuations() { CSwcLogicalAxis::setMyActuationsEnabled(false); }
void CSwcCoordDistributor::enableActuations() { CSwcLogicalAxis::setMyActuationsEnabled(true); }
void CSwcCoordDistributor::setAxesSharedMode(bool shared) { CSwcLogicalAxis::setMySharedMode(shared); }

// Blocks or frees the default axis and, by name, the axis CSwcAxisDQP. Renaming that axis would
// leave it out without an error, as the comparison is on text.
void CSwcCoordDistributor::setDefaultAxisValue(bool blocked) {
    CSwcAxisServer& axes = cswcCoordDistributorAxes();
    axes.getDefaultAxis()->setMyMoveBlocked(blocked);
    for (CSwcLogicalAxis* axis : axes.getAxes()) {
        if (std::string(axis->getName()) == "CSwcAxisDQP") axis->setMyMoveBlocked(blocked);
    }
}

void CSwcCoordDistributor::setNeedleBarClutchRequired(bool required) {
    // Repeated requests end here, so the clutch is not switched again for the same wish.
    if (required == myNeedleBarClutchRequired) return;
    myNeedleBarClutchRequired = required;
    CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis();
    if (required) {
        clutch->doEnableAxis();
        return;
    }
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    // The clutch stays enabled as long as the regular supplier strategy needs it. Because the wish
    // is already stored as false, another call with false does not retry; applyNeedleBarClutch
    // does.
    if (usp == nullptr || !usp->getRegularSupplierStrategyValue()) clutch->doDisableAxis();
}

// Uses the axis's secondary enable pair and leaves the stored wish of setNeedleBarClutchRequired
// untouched.
void CSwcCoordDistributor::setNeedleBarClutchEngaged(bool engaged) {
    CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis();
    if (engaged) {
        clutch->doEnableAxisSecondary();
    } else {
        clutch->doDisableAxisSecondary();
    }
}

// Saves the clutch state and then releases and disables it; toggleNeedleBarClutch brings it back.
// The last value must be read first, because doMove(false) replaces it.
void CSwcCoordDistributor::refreshNeedleBarClutch() {
    CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis();
    if (clutch == nullptr) return;
    bool last = false;
    clutch->getLastValue(last);
    clutch->setMyNeedleBarClutchHasToBeEngaged(last);
    clutch->setMyNeedleBarClutchHasToBeEnabled(clutch->getMyIsNeedleBarClutchInvolved());
    clutch->doMove(false);
    clutch->doDisableAxis();
}

void CSwcCoordDistributor::toggleNeedleBarClutch() {
    CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis();
    if (clutch == nullptr) return;
    // Restores what refreshNeedleBarClutch saved: first enabled or not, then the position. Without
    // such a call before it, it works with whatever the axis stored earlier.
    if (clutch->getMyNeedleBarClutchHasToBeEnabled()) {
        clutch->doEnableAxis();
    } else {
        clutch->doDisableAxis();
    }
    clutch->doMove(clutch->getMyNeedleBarClutchHasToBeEngaged());
}

// False means either that the strategy does not ask for the clutch or that enabling it failed; the
// result does not tell which.
bool CSwcCoordDistributor::applyNeedleBarClutchForCommand() {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    if (usp == nullptr || !usp->getRegularSupplierStrategyValue()) return false;
    return cswcCoordDistributorAxes().getNeedleBarClutchAxis()->doEnableAxis();
}

bool CSwcCoordDistributor::applyNeedleBarClutch() {
    CSwcLogicalAxis* clutch = cswcCoordDistributorAxes().getNeedleBarClutchAxis();
    // Applies the stored wish unconditionally, without looking at the supplier strategy.
    return myNeedleBarClutchRequired ? clutch->doEnableAxis() : clutch->doDisableAxis();
}

void CSwcCoordDistributor::setSecuringStitchMode(ParameterPtr mode) {
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor())
        usp->setSecuringStitchMode(mode);
}

void CSwcCoordDistributor::restartSegment(int32_t segment) {
    // Published first and also without a processor; the rest is skipped in that case.
    itsSewingController->publishElementPointerIndex(false);
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    if (usp == nullptr) return;
    usp->getHistoryCommandCount(segment, !itsSewingController->isRegularSupplierRestartPending());
    if (CSwcConfiguration* configuration = itsSewingController->getItsCSwcConfiguration())
        usp->setRegularSupplierValue(configuration->getBackSteppingHistorySize());
}

void CSwcCoordDistributor::setDQPInsertSecuringStitchesIsActive(bool active) {
    // Reaches the active getter alone. After readConfiguration has changed the getter, the setting
    // must be made again if it is still wanted.
    myActiveCommandGetter->setDQPInsertSecuringStitchesIsActive(active);
}

bool CSwcCoordDistributor::switchToPreviousGenerator() {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    return usp != nullptr && usp->switchToPreviousGenerator();
}

void CSwcCoordDistributor::switchToRegularGenerator(bool remember) {
    if (USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor())
        usp->switchToRegularGenerator(remember);
    // Turns an interrupted stitch into a resume request for the next fetch, even if there is no
    // processor. Clearing the pending flag keeps a second switch from asking for it again.
    if (mySecuringStitchesPending) {
        myResumePending = true;
        mySecuringStitchesPending = false;
    }
}

// Gives up the interrupted stitch. Flags and saved commands go together, so the next fetch runs
// without resume and no old copies stay behind.
void CSwcCoordDistributor::dropSecuringResume() {
    mySecuringStitchesPending = false;
    myResumePending = false;
    mySavedNextCommand = CommandPtr();
    mySavedCurrentCommand = CommandPtr();
}

void CSwcCoordDistributor::restoreRegularGenerator() { switchToRegularGenerator(false); }

void CSwcCoordDistributor::updatePresserFootPressure(double pressure) {
    cswcCoordDistributorAxes().getPresserFootPressureAxis()->doMove(static_cast<float>(pressure));
}

int32_t CSwcCoordDistributor::updateThreadTension() {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    double tension = 0.0;
    if (!cswcCoordDistributorInput(usp, SEW_THREAD_TENSION, tension, false)) return 0;
    CSwcLogicalAxis* axis = cswcCoordDistributorAxes().getThreadTensionAxis();
    // The value is stored in the axis first, since doMove is called without one. The result is 1
    // for a move sent and 0 if no tension is known.
    axis->setMyThreadTensionValue(static_cast<float>(tension));
    axis->doMove();
    return 1;
}

// Sends the upper feed again from the current command, for instance after its balance has changed.
// Returns 0 if there is no current command.
int32_t CSwcCoordDistributor::updateUpperFeedY() {
    if (myCurrentCommand.isNull()) return 0;
    float upper = static_cast<float>(myCurrentCommand->getFabricFeedY());
    applyUpperFeedBalance(upper);
    cswcCoordDistributorAxes().getUpperFeedYAxis()->doMove(upper);
    return 1;
}

void CSwcCoordDistributor::forwardParameterChange(ParameterPtr parameter) {
    myThreadTension->forwardParameterChange(parameter.asConst());
}
// The parameter is not looked at; the call merely signals that the strategy is to be updated.
void CSwcCoordDistributor::updateThreadTensionStrategy(ParameterPtr) { myThreadTension->updateThreadTensionStrategy(); }
void CSwcCoordDistributor::onThreadTensionParameterChanged(ParameterPtr parameter) {
    myThreadTension->onThreadTensionParameterChanged(parameter.asConst());
}
void CSwcCoordDistributor::onThreadTensionStrategyParameterChanged(ParameterPtr parameter) {
    myThreadTension->onThreadTensionStrategyParameterChanged(parameter.asConst());
}

// --- command slots -------------------------------------------------------------

bool CSwcCoordDistributor::isRelativeCoordsRegion() {
    // Region 1 is the relative window. Without an active getter the answer is false.
    return myActiveCommandGetter != nullptr && myActiveCommandGetter->getCoordRegion() == 1;
}

void CSwcCoordDistributor::setRelativeWindowActive(bool active) {
    if (myActiveCommandGetter != nullptr) myActiveCommandGetter->setCoordRegion(active);
}

namespace {

// A null command gives a null slot, so the setters below can also be used to clear one.
ISwcCoordDistributor::CommandPtr cswcCoordDistributorClone(const ISwcCoordDistributor::CommandPtr& command) {
    return command.isNull() ? ISwcCoordDistributor::CommandPtr() : command->clone();
}

}  // namespace

// These setters store clones. Balancing a command or zeroing its feed later does not change a
// slot, and a slot can be changed without affecting the caller's command.
void CSwcCoordDistributor::setCommandFetchedLast(const CommandPtr& command) {
    myCommandFetchedLast = cswcCoordDistributorClone(command);
}
void CSwcCoordDistributor::setCommandBeforeFetch(const CommandPtr& command) {
    myCommandBeforeFetch = cswcCoordDistributorClone(command);
}
void CSwcCoordDistributor::setCurrentCommand(const CommandPtr& command) {
    myCurrentCommand = cswcCoordDistributorClone(command);
}
// Together with the saved current command this is the copy kept for resuming after securing
// stitches; dropSecuringResume empties both.
void CSwcCoordDistributor::setSavedNextCommand(const CommandPtr& command) {
    mySavedNextCommand = cswcCoordDistributorClone(command);
}
void CSwcCoordDistributor::setSavedCurrentCommand(const CommandPtr& command) {
    mySavedCurrentCommand = cswcCoordDistributorClone(command);
}

}  // namespace SWC
