/*
 * Turns incoming messages into calls of virtual operations that a derived strategy answers, and
 * supplies the actions for those answers: moves, condition checks, scripts, LEDs and results. A
 * handler first records what later steps need, such as the last request or the id of the current
 * move, and then makes the call. Move results are matched against that id and also drive a small
 * observer chart, which reports starts and stops. The parameter set is shared by the strategies,
 * while watcher, observer and scripts belong to one object and stay null until the strategy
 * creates them.
 */
#include "usc/cuppershaftcontrol.h"

#include <algorithm>

#include "ccvi/conditionitem.h"
#include "fatal/assertionfailed.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "usc/ccheckkickbackposition.h"
#include "usc/usctrace.h"

namespace USC {

namespace {

constexpr int32_t kFalseConditionItem = CCVI::eFalse;
// Used both to subscribe in the constructor and to filter in onMsgPARParameterChanged(), so an id
// added here is covered in both places.
constexpr int32_t kSpeedParameters[] = {CUpperShaftControl::kSewMaxSpeedId, CUpperShaftControl::kSewSpeedLimitId,
                                        CUpperShaftControl::kTqxSpeedLimitId, CUpperShaftControl::kEbySpeedLimitId,
                                        CUpperShaftControl::kPresserFootSpeedMaxId};

// The public set "USC", created by the first strategy and kept for the run.
// Strategies are created one at a time under the manager's lock.
PARI::CPublicParamSetPacker* parameterSet = nullptr;

enum : int16_t { evUSCObserverRun_id = 31000, evUSCObserverSoftStop_id = 31001, evUSCObserverStop_id = 31002 };
class evUSCObserverRun : public OMTypedEvent<evUSCObserverRun, evUSCObserverRun_id> {};
class evUSCObserverSoftStop : public OMTypedEvent<evUSCObserverSoftStop, evUSCObserverSoftStop_id> {};
class evUSCObserverStop : public OMTypedEvent<evUSCObserverStop, evUSCObserverStop_id> {};

}  // namespace

// Transitions exist only where something is to be reported: run has none for a further Run event,
// and stop has none for either stop event. A soft stop that becomes a full stop reports twice,
// first notifyStopped(true) and then notifyStopped(false).
CUpperShaftControl::CMachineStateObserver::CMachineStateObserver(CUpperShaftControl* owner, OMThread* thread)
    : OMReactive(thread), owner_(owner) {
    using C = CMachineStateObserver;
    auto stop = chart_.leaf("stop");
    auto softStop = chart_.leaf("softStop");
    auto run = chart_.leaf("run");
    chart_.on<evUSCObserverRun>(stop).action([](C& o) { o.owner_->notifyStarted(); }).to(run);
    chart_.on<evUSCObserverRun>(softStop).action([](C& o) { o.owner_->notifyStarted(); }).to(run);
    chart_.on<evUSCObserverStop>(softStop).action([](C& o) { o.owner_->notifyStopped(false); }).to(stop);
    chart_.on<evUSCObserverSoftStop>(run).action([](C& o) { o.owner_->notifyStopped(true); }).to(softStop);
    chart_.on<evUSCObserverStop>(run).action([](C& o) { o.owner_->notifyStopped(false); }).to(stop);
    setRootState(chart_.getRoot());
    startBehavior();
}

void CUpperShaftControl::CMachineStateObserver::toRun() { dispatchNow<evUSCObserverRun>(); }

void CUpperShaftControl::CMachineStateObserver::toSoftStop() { dispatchNow<evUSCObserverSoftStop>(); }

void CUpperShaftControl::CMachineStateObserver::toStop() { dispatchNow<evUSCObserverStop>(); }

// Loading the configuration may replace the defaults given in the header; without a persistence
// manager they stay. The derived part does not exist yet, so a virtual operation called from here
// would not reach the strategy's override, and getMaxSpeed() has no base version at all.
CUpperShaftControl::CUpperShaftControl(OMThread* thread) : thread_(thread) {
    if (!parameterSet) {
        parameterSet = new PARI::CPublicParamSetPacker("USC");
        parameterSet->load();
    }
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) persistence->loadObject(*this);
    for (int32_t id : kSpeedParameters) PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(id);
    showIdleLEDs();
    CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(kFalseConditionItem, false,
                                                                                         false);
}

CUpperShaftControl::~CUpperShaftControl() {
    // Stopped before this part is gone, as a tick may be running meanwhile.
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    // Lifts only a start lock that this object set itself and has not yet released.
    if (startDisabled_) UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender::send(false);
    showIdleLEDs();
    sendMSSResult(5);
    releaseRunCondition();
    delete kickbackWatcher_;
    delete observer_;
    // An executer is given up through terminate(), not delete; one that was not loaded is null and
    // skipped.
    for (CMDI::CCmdExecuter* executer : {kickbackScript_, resumeScript_, startScript_, stopScript_}) {
        if (executer) executer->terminate();
    }
}

// Resetting the pointer lets the next strategy load the set anew; until then isNeedleStopUp()
// answers false.
void CUpperShaftControl::releaseParameterSet() {
    delete parameterSet;
    parameterSet = nullptr;
}

// Call this once per object, since a second call would overwrite both pointers without deleting
// the first pair.
void CUpperShaftControl::createObservers() {
    kickbackWatcher_ = new CCheckKickbackPosition();
    observer_ = new CMachineStateObserver(this, thread_);
}

// A script that cannot be loaded is not an error: the null result is stored, and runScript() later
// answers false for it.
CMDI::CCmdExecuter* CUpperShaftControl::loadScript(const char* member) {
    auto* executer = new CMDI::CCmdExecuter(thread_);
    if (executer->load(member)) return executer;
    executer->terminate();
    return nullptr;
}

void CUpperShaftControl::loadStartScript() { startScript_ = loadScript("startupscripts.zip|_action_startusc.xml"); }
void CUpperShaftControl::loadStopScript() { stopScript_ = loadScript("startupscripts.zip|_action_stopusc.xml"); }
void CUpperShaftControl::loadKickbackScript() {
    kickbackScript_ = loadScript("startupscripts.zip|_action_startkickback.xml");
}
void CUpperShaftControl::loadResumeScript() { resumeScript_ = loadScript("startupscripts.zip|_action_resumeusc.xml"); }

void CUpperShaftControl::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "MinMSSSpeed", minMSSSpeed_);
    SERI::addAttribute(context, "PosSpeed", posSpeed_);
    SERI::addAttribute(context, "FadingSpeed", fadingSpeed_);
    SERI::addAttribute(context, "WaitStartMs", waitStartMs_);
    SERI::addAttribute(context, "StopImmediateAtConditionFailed", stopImmediateAtConditionFailed_);
}

void CUpperShaftControl::disableStart() {
    startDisabled_ = true;
    UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender::send(true);
    showIdleLEDs();
}

void CUpperShaftControl::enableStart() {
    startDisabled_ = false;
    UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender::send(false);
    showReadyLEDs();
}

// Compares first, so an owner that leaves late cannot remove the callback its successor has
// already set.
void CUpperShaftControl::clearCallback(USCI::IUpperShaftControlCB* callback) {
    if (startCallback_ == callback) startCallback_ = nullptr;
}

void CUpperShaftControl::clearSecondCallback(USCI::IUpperShaftControlCB* callback) {
    if (stopCallback_ == callback) stopCallback_ = nullptr;
}

// The cast turns a negative limit into a very large one: -1 becomes 4294967295, which the base
// setMaxSpeedLimit() then cuts down to getMaxSpeed().
void CUpperShaftControl::setSpeedLimit(int32_t limit) {
    speedLimit_ = static_cast<uint32_t>(limit);
    setMaxSpeedLimit(speedLimit_);
}

void CUpperShaftControl::onKickbackPosition(bool) { TQX_FATAL(); }
void CUpperShaftControl::toChangeMaxSpeed() { TQX_FATAL(); }
void CUpperShaftControl::toConditionsFailed() { TQX_FATAL(); }
void CUpperShaftControl::toConditionsOk() { TQX_FATAL(); }
void CUpperShaftControl::toDisableStart() { TQX_FATAL(); }
void CUpperShaftControl::toEnableStart() { TQX_FATAL(); }
void CUpperShaftControl::toMSSAbort() { TQX_FATAL(); }
void CUpperShaftControl::toMSSChange() { TQX_FATAL(); }
void CUpperShaftControl::toMSSStart() { TQX_FATAL(); }
void CUpperShaftControl::toMSSStop() { TQX_FATAL(); }
void CUpperShaftControl::toMSSStopNozero() { TQX_FATAL(); }
void CUpperShaftControl::toPresserFootIsDown() { TQX_FATAL(); }
void CUpperShaftControl::toPresserFootIsUp() { TQX_FATAL(); }
void CUpperShaftControl::toStartAccept() { TQX_FATAL(); }
void CUpperShaftControl::toStop() { TQX_FATAL(); }
void CUpperShaftControl::onTimer() { TQX_FATAL(); }
void CUpperShaftControl::toUMSResultSoftStop() { TQX_FATAL(); }
void CUpperShaftControl::toUMSResultStart() { TQX_FATAL(); }
void CUpperShaftControl::toUMSResultStop() { TQX_FATAL(); }

// Scales the percentage over the span above the minimum: with minimum 5, maximum 1005 and value 50
// it gives 5 + 1000 * 50 / 100 = 505. Multiplying before dividing keeps the fraction. The
// arithmetic is unsigned, so getMaxSpeed() must not be below minMSSSpeed_.
uint32_t CUpperShaftControl::getMSSSpeed() { return minMSSSpeed_ + (getMaxSpeed() - minMSSSpeed_) * mssValue_ / 100u; }

// Calls the strategy only if the new limit changes the speed to run at. With demand 500, old limit
// 400 and commanded speed 400, a new limit of 300 lies below the commanded speed, and one of 600
// frees demand that the old limit held back; both call toChangeMaxSpeed(). With demand and
// commanded speed at 200, neither does.
void CUpperShaftControl::setMaxSpeedLimit(uint32_t limit) {
    const uint32_t oldLimit = effectiveLimit_;
    uint32_t speed = getMSSSpeed();
    effectiveLimit_ = std::min(limit, getMaxSpeed());
    speed = std::min(speed, effectiveLimit_);
    if (commandedSpeed_ > effectiveLimit_ || speed > oldLimit) toChangeMaxSpeed();
}

uint32_t CUpperShaftControl::sendMove(const std::string& window, int32_t direction, uint32_t rotations, uint32_t speed,
                                      bool softStop, bool current) {
    const uint32_t id =
        UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender::send(window, softStop, direction, rotations, speed);
    // Only a current move becomes the one whose results onMsgUMSResult() matches by equal id; a
    // stop of another move counts there through its higher id.
    if (current) moveRequestId_ = static_cast<int32_t>(id);
    return id;
}

void CUpperShaftControl::runAtSpeed(uint32_t rotations) {
    commandedSpeed_ = std::min(getMSSSpeed(), effectiveLimit_);
    sendMove("", 1, rotations, commandedSpeed_);
}

void CUpperShaftControl::moveToKickbackStop() {
    const bool in = kickbackWatcher_ && kickbackWatcher_->isInWindow();
    sendMove(in ? kNeedleStopTop : kNeedleStopBottom, 1, 0, posSpeed_);
}

void CUpperShaftControl::moveToTopSlowly() {
    commandedSpeed_ = posSpeed_;
    sendMove(kNeedleStopTop, 0, 0, 55);
}

// With false the last stop window is used again, whether it came from the parameter,
// setStopWindow() or moveToBigWindow().
void CUpperShaftControl::moveToStopWindow(bool fromParameter) {
    if (fromParameter) stopWindow_ = isNeedleStopUp() ? kNeedleStopTop : kNeedleStopBottom;
    commandedSpeed_ = posSpeed_;
    sendMove(stopWindow_, 1, 1, posSpeed_);
}

// The stop window is set to the top although the move goes to kBigWindow, so a following
// moveToStopWindow(false) ends at the top.
void CUpperShaftControl::moveToBigWindow(int32_t) {
    stopWindow_ = kNeedleStopTop;
    commandedSpeed_ = posSpeed_;
    sendMove(kBigWindow, 0, 0, posSpeed_);
}

// The first switch rejects unknown states before anything is stored, so a dropped message leaves
// the last request's id and value intact. The second runs after storing because the operations
// read those fields. A new state needs a case in both; otherwise it is dropped or, like 8, ends in
// toMSSStopNozero().
void CUpperShaftControl::onMsgMSSSet(const MSSI::CMsgMSSSet& message) {
    const int32_t state = message.getState();
    switch (state) {
        case -1:
        case 0:
        case 1:
        case 2:
        case 3:
        case 6:
        case 8:
            break;
        default:
            // Only the host can make such a request.
            USC::trace(TCSI::TL_ERROR, "CMsgMSSSet with unknown State " + std::to_string(state) + " dropped");
            return;
    }
    storeMSSRequest(message);
    switch (state) {
        case -1:
            toMSSAbort();
            break;
        case 0:
            toMSSStop();
            break;
        case 1:
        case 2:
            toMSSStart();
            break;
        case 3:
            toMSSChange();
            break;
        case 6:
            if (mssValue_ != 0)
                toMSSKickback();
            else
                toMSSKickbackEnd();
            break;
        default:
            toMSSStopNozero();
            break;
    }
}

void CUpperShaftControl::storeMSSRequest(const MSSI::CMsgMSSSet& message) {
    mssRequestId_ = static_cast<int32_t>(message.getSerialNumber());
    mssState_ = message.getState();
    mssValue_ = message.getValue();
}

// For the current move, state -1 with reason 3 means lost control and does not reach the observer;
// state 0 with reason 5 is a soft stop; any other -1 or 0 is a full stop. State 1 informs the
// observer only. In the stop cases the strategy reacts first and the report follows.
void CUpperShaftControl::onMsgUMSResult(const UMSI::CMsgUMSResult& message) {
    const int32_t id = message.getId();
    const int32_t state = message.getState();
    const int32_t reason = message.getReason();
    if (id == moveRequestId_) {
        if (state == -1 && reason == 3) {
            toUMSControlLost();
        } else if (state == -1 || (state == 0 && reason != 5)) {
            toUMSResultStop();
            if (observer_) observer_->toStop();
        } else if (state == 0) {
            toUMSResultSoftStop();
            if (observer_) observer_->toSoftStop();
        } else if (state == 1) {
            if (observer_) observer_->toRun();
        }
    }
    // Handles the end of a move sent as not current, and relies on ids that rise with each
    // request: with 7 current, a stop of 9 counts and one of 6 is ignored. moveRequestId_ is read
    // again here, so if the strategy has just sent a new move from toUMSResultStop(), the old id
    // is no longer the higher one.
    if (id > moveRequestId_ && state == 0 && reason != 5) {
        toUMSResultStop();
        if (observer_) observer_->toStop();
    }
}

// A good result for the run condition is ignored, only its failure counts. While start and run
// condition share a name, as they do by default, the first branch takes the result and a good one
// does reach toConditionsOk().
void CUpperShaftControl::onMsgCCVConditionSetResult(const CCVI::CMsgCCVConditionSetResult& message) {
    const std::string& name = message.getConditionName();
    if (name == startCondition_ || name == kKickbackCondition) {
        if (message.getOk())
            toConditionsOk();
        else
            toConditionsFailed();
    } else if (name == runCondition_ && !message.getOk()) {
        toConditionsFailed();
    }
}

void CUpperShaftControl::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const int32_t id = message.getKey();
    if (std::find(std::begin(kSpeedParameters), std::end(kSpeedParameters), id) != std::end(kSpeedParameters)) {
        toChangeMaxSpeed();
    }
}

void CUpperShaftControl::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) {
    if (message.getSubMode() != 0)
        onSubModeEntered();
    else
        onSubModeLeft();
}

void CUpperShaftControl::onMsgTimer(const MSGI::CMsgTimer&) { onTimer(); }

namespace {
void sendLEDs(KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender& sender,
              std::initializer_list<std::pair<int32_t, bool>> leds) {
    for (const auto& [id, on] : leds) sender.send(id, on);
}
}  // namespace

void CUpperShaftControl::showIdleLEDs() { sendLEDs(*this, {{3, true}, {4, false}, {5, false}}); }
void CUpperShaftControl::showReadyLEDs() { sendLEDs(*this, {{3, false}, {5, false}, {4, true}}); }
void CUpperShaftControl::showRunningLEDs() { sendLEDs(*this, {{3, false}, {4, false}, {5, false}}); }
void CUpperShaftControl::showLED5Only() { sendLEDs(*this, {{3, false}, {4, false}, {5, true}}); }

// False tells the strategy that no script ran and that neither onSuccessful() nor onFailed() will
// follow, so it has to go on by itself.
bool CUpperShaftControl::runScript(CMDI::CCmdExecuter* executer) {
    if (!executer) return false;
    executer->run(this, false);
    return true;
}

// The answer arrives in onMsgCCVConditionSetResult() and is matched by name, so a start condition
// renamed meanwhile may no longer be recognised.
void CUpperShaftControl::checkStartCondition() {
    CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender::send(startCondition_, false);
}
void CUpperShaftControl::checkKickbackCondition() {
    CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender::send(kKickbackCondition, false);
}
void CUpperShaftControl::assertRunCondition() {
    CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender::send(runCondition_, false);
}
void CUpperShaftControl::assertKickbackCondition() {
    CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender::send(kKickbackCondition, false);
}
void CUpperShaftControl::assertStartCondition() {
    CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender::send(startCondition_, false);
}
void CUpperShaftControl::releaseStartCondition() {
    CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender::send(startCondition_);
}
// Releases by the present name; a condition asserted under an earlier one has to be released
// before setRunCondition() replaces it.
void CUpperShaftControl::releaseRunCondition() {
    CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender::send(runCondition_);
}
void CUpperShaftControl::releaseKickbackCondition() {
    CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender::send(kKickbackCondition);
}

void CUpperShaftControl::abortStartScript() {
    if (startScript_) startScript_->setSessionVariable("$abort", 1);
}

// On false, value is left untouched, so a caller can preset a default. A negative number wraps to
// a large unsigned one.
bool CUpperShaftControl::lastPublished(int32_t id, uint32_t& value) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* variant = parameter->getValue(PARI::CParameter::TEMP, true);
    if (variant == nullptr || !(variant->isNumeric() || variant->isBool())) return false;
    value = static_cast<uint32_t>(variant->asLong());
    return true;
}

void CUpperShaftControl::ignoreRequest(const char* operation) {
    USC::trace(TCSI::TL_WARNING, std::string(operation) + " has no meaning for this strategy: ignored");
}

// Answers the request stored last, so a result sent after a newer request carries the newer id;
// before the first request the id is 0.
void CUpperShaftControl::sendMSSResult(int32_t state) {
    MSSI::CMsgMSSResult::CMsgMSSResultSender::send(mssRequestId_, state);
}

void CUpperShaftControl::watchKickbackWindow() {
    if (kickbackWatcher_) kickbackWatcher_->watch(this);
}
void CUpperShaftControl::stopWatchingKickbackWindow() {
    if (kickbackWatcher_) kickbackWatcher_->stopWatching();
}

// Asks the message class for its last state and value, not the fields that storeMSSRequest()
// fills.
bool CUpperShaftControl::lastMSSRequestWas(int32_t state, uint32_t value) const {
    return MSSI::CMsgMSSSet::getLastState() == state && MSSI::CMsgMSSSet::getLastValue() == value;
}

// A missing set, parameter or numeric value counts as down, which makes moveToStopWindow(true)
// choose the bottom window.
bool CUpperShaftControl::isNeedleStopUp() const {
    if (!parameterSet) return false;
    MMU::CRcPtrConst<PARI::CParameter> parameter = parameterSet->getParameter(kNeedleStopIsUpId);
    if (parameter.isNull()) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && (value->isNumeric() || value->isBool()) && value->asLong() != 0;
}

// Only the start callback hears of starts, and only the stop callback of stops. The callback must
// not delete this object, because the message is sent through it afterwards.
void CUpperShaftControl::notifyStarted() {
    if (startCallback_) startCallback_->notifyMachineStarted();
    USCI::CMsgUSCState::CMsgUSCStateSender::send(true, false);
}

void CUpperShaftControl::notifyStopped(bool softStop) {
    if (stopCallback_) stopCallback_->notifyMachineStopped(softStop);
    USCI::CMsgUSCState::CMsgUSCStateSender::send(false, softStop);
}

}  // namespace USC
