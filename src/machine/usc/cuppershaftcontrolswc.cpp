/*
 * Runs the shaft for sewing through a state chart that the constructor builds and the to...
 * operations drive, each by dispatching one event. A normal run goes from stop into moving, where
 * a script may run and the start condition is checked, on to speed, and through a positioning
 * state back to stop. The kick-back has its own branch beside moving. The speed limit setters
 * store effectiveLimit_ before they dispatch, so the chart's actions run with the new value in
 * place.
 */
#include "usc/cuppershaftcontrolswc.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "pari/cvariant.h"
#include "usc/uscevents.h"
#include "usc/usctrace.h"

namespace USC {

namespace {

constexpr uint32_t kNone = static_cast<uint32_t>(USCI::IUpperShaftControl::kNoSpeedLimit);

}  // namespace

// The new value is stored, but an active override still wins: with an override of 300,
// setNormal(600) returns 300.
uint32_t CUpperShaftControlSWC::CSpeedLimitHolder::setNormal(uint32_t value) {
    normal_ = value;
    return overrideActive_ ? override_ : normal_;
}

// The only way out of an override: with 300 overriding 800, a call with 600 returns 600 and the
// 800 is gone.
uint32_t CUpperShaftControlSWC::CSpeedLimitHolder::setNormalAndEndOverride(uint32_t value) {
    normal_ = value;
    overrideActive_ = false;
    return normal_;
}

uint32_t CUpperShaftControlSWC::CSpeedLimitHolder::setOverride(uint32_t value) {
    override_ = value;
    overrideActive_ = true;
    return override_;
}

CUpperShaftControlSWC::CUpperShaftControlSWC(OMThread* thread) : OMReactive(thread), CUpperShaftControl(thread) {
    using C = CUpperShaftControlSWC;
    auto init = chart_.leaf("Init").entry([](C& o) {
        o.showIdleLEDs();
        USC::trace(TCSI::TL_INFO, "Start USC");
    });
    auto mssFailed = chart_.leaf("MSSFailed");
    auto active = chart_.orState("active").exit(&C::releaseRunCondition);
    auto stop = chart_.orState("stop", active).entry([](C& o) {
        o.showReadyLEDs();
        o.runStopScript();
    });
    auto stopZero = chart_.leaf("stopZero", stop).entry([](C& o) { o.sendMSSResult(0); });
    auto stopNoZero = chart_.leaf("stopNoZero", stop);
    // The exit action covers all ways out of moving, so the run condition is released whether the
    // run ends by a stop, a failed condition or lost control.
    auto moving = chart_.orState("moving", active).entry(&C::showRunningLEDs).exit(&C::releaseRunCondition);
    auto checkCondition = chart_.orState("checkCondition", moving);
    // The result is kept because the completion transitions of decide read it to choose between
    // waiting for the script and checking the condition at once.
    auto decide = chart_.leaf("decide", checkCondition).entry([](C& o) { o.scriptStarted_ = o.runStartScript(); });
    auto runScript = chart_.leaf("runScript", checkCondition);
    auto checkStartConditions = chart_.leaf("checkStartConditions", checkCondition).entry(&C::checkStartCondition);
    auto speed = chart_.leaf("speed", moving).entry([](C& o) { o.runAtSpeed(1); });
    auto posSWC = chart_.leaf("posSWC", moving).entry([](C& o) { o.moveToStopWindow(false); });
    auto posMSS = chart_.leaf("posMSS", moving).entry([](C& o) { o.moveToStopWindow(true); });
    auto posCondFailed = chart_.leaf("posCondFailed", moving).entry([](C& o) { o.moveToBigWindow(); });
    auto waitCond = chart_.leaf("waitCond", moving).timeout(500);
    auto posCond = chart_.leaf("posCond", moving).entry([](C& o) { o.moveToTopSlowly(); });
    auto kickback = chart_.orState("Kickback", active).entry(&C::showRunningLEDs).exit(&C::releaseKickbackCondition);
    auto waitPos = chart_.leaf("waitPos", kickback).entry(&C::watchKickbackWindow).exit(&C::stopWatchingKickbackWindow);
    auto kbConditions = chart_.orState("kbConditions", kickback);
    auto kbDecide = chart_.leaf("kbDecide", kbConditions).entry([](C& o) { o.scriptStarted_ = o.runKickbackScript(); });
    auto kbRunScript = chart_.leaf("kbConditions_runScript", kbConditions);
    auto checkKickbackConditions =
        chart_.leaf("checkKickbackConditions", kbConditions).entry(&C::checkKickbackCondition);
    auto runkickback = chart_.leaf("runkickback", kickback).entry(&C::showRunningLEDs);
    auto waitEnd = chart_.leaf("waitEnd", kickback).timeout(500);
    auto controlLost = chart_.leaf("controlLost", active);

    auto failedImmediately = [](C& o) { return o.getStopImmediateAtConditionFailed(); };

    // Init
    chart_.on<evUSCMSSAbort>(init)
        .action([](C&) { USC::trace(TCSI::TL_WARNING, "could not start MSS"); })
        .to(mssFailed);
    // A stop request must come first: Init has no transition for a start, so a start sent before
    // it does not move the shaft.
    chart_.on<evUSCMSSStop>(init).to(active);
    // stop
    chart_.on<evUSCMSSStart>(stop)
        .action([](C& o) {
            o.sendMSSResult(1);
            o.releaseRunCondition();
        })
        .to(moving);
    chart_.on<evUSCStartFading>(stop).action(&C::releaseRunCondition).to(moving);
    chart_.on<evUSCMSSKickback>(stop).to(kickback);
    // moving
    chart_.on<evUSCUMSControlLost>(moving).to(controlLost);
    // Serves the inner states that have no firing transition of their own for this event, such as
    // checkCondition and waitCond.
    chart_.on<evUSCConditionsFailed>(moving).to(stop);
    chart_.on<evUSCUMSResultStop>(moving).to(stop);
    // checkCondition
    chart_.completion(decide).guard([](C& o) { return o.scriptStarted_; }).to(runScript);
    chart_.completion(decide).to(checkStartConditions);
    chart_.on<evUSCMSSStop>(checkCondition).to(stop);
    chart_.on<evUSCStop>(checkCondition).to(stop);
    // This stays inside moving, so the exit action that releases the run condition does not undo
    // the assertion made here.
    chart_.on<evUSCConditionsOk>(checkCondition).action(&C::assertRunCondition).to(speed);
    // A failed script does not block the start by itself; both outcomes lead to the condition
    // check, which decides.
    chart_.on<evUSCScriptFailed>(runScript).to(checkStartConditions);
    chart_.on<evUSCScriptOk>(runScript).to(checkStartConditions);
    // speed
    chart_.on<evUSCMSSChange>(speed).action([](C& o) { o.runAtSpeed(1); });
    chart_.on<evUSCChangeMaxSpeed>(speed).action([](C& o) { o.runAtSpeed(0); });
    // The guarded transition stands before the plain one. With immediate stopping the shaft goes
    // to the big window, otherwise it stops in the chosen window as after evUSCStop.
    chart_.on<evUSCConditionsFailed>(speed).guard(failedImmediately).to(posCondFailed);
    chart_.on<evUSCConditionsFailed>(speed).to(posSWC);
    chart_.on<evUSCMSSStop>(speed).to(posMSS);
    chart_.on<evUSCStop>(speed).to(posSWC);
    // posSWC, posMSS
    chart_.on<evUSCConditionsFailed>(posSWC).guard(failedImmediately).to(posCondFailed);
    // A changed demand resumes the run while the shaft is still positioning; posSWC has no such
    // way back.
    chart_.on<evUSCMSSChange>(posMSS).to(speed);
    chart_.on<evUSCConditionsFailed>(posMSS).guard(failedImmediately).to(posCondFailed);
    // Goes to stopNoZero by name because stopZero would send result 0 on entry, right after the 8.
    chart_.on<evUSCUMSResultStop>(posMSS).action([](C& o) { o.sendMSSResult(8); }).to(stopNoZero);
    // posCondFailed, waitCond
    chart_.on<evUSCConditionsFailed>(posCondFailed);
    // Stopping here takes two moves: to the big window, then, after the soft stop result and the
    // timeout, slowly to the top. The stop result of the second move is handled by moving.
    chart_.on<evUSCUMSResultSoftStop>(posCondFailed).to(waitCond);
    chart_.onTimeout(waitCond).to(posCond);
    // controlLost: only a stop result leaves it
    chart_.on<evUSCUMSResultStop>(controlLost).to(stop);
    // Registers 24 of the 25 ids without a target, which relies on the ids being consecutive.
    for (int16_t id = evUSCChangeMaxSpeed_id; id <= evUSCUMSResultStop_id; ++id) {
        if (id != evUSCUMSResultStop_id) chart_.on(id, controlLost);
    }
    // Kickback
    chart_.on<evUSCConditionsFailed>(kickback).action([](C& o) { o.moveToBigWindow(); }).to(stop);
    // A stop result that arrives while the last request was (6, 1) leaves the kick-back running.
    // The guarded entry has to stand before the plain one, which would end it.
    chart_.on<evUSCUMSResultStop>(kickback).guard([](C& o) { return o.lastMSSRequestWas(6, 1); });
    chart_.on<evUSCUMSResultStop>(kickback).to(stop);
    // A needle already inside the window moves on at once, without script or condition check;
    // outside it, kbConditions must succeed first.
    chart_.on<evUSCKickBackNeedleUp>(waitPos).action([](C& o) { o.moveToKickbackStop(); }).to(runkickback);
    chart_.on<evUSCKickBackNeedleDown>(waitPos).to(kbConditions);
    chart_.completion(kbDecide).guard([](C& o) { return o.scriptStarted_; }).to(kbRunScript);
    chart_.completion(kbDecide).to(checkKickbackConditions);
    chart_.on<evUSCConditionsOk>(kbConditions)
        .action([](C& o) {
            o.assertKickbackCondition();
            o.moveToKickbackStop();
        })
        .to(runkickback);
    chart_.on<evUSCScriptFailed>(kbRunScript).to(checkKickbackConditions);
    chart_.on<evUSCScriptOk>(kbRunScript).to(checkKickbackConditions);
    // Nothing is awaited in runkickback, so waitEnd follows directly. Its timeout reports result 0
    // unless a stop result or a failed condition ends the kick-back earlier.
    chart_.completion(runkickback).to(waitEnd);
    chart_.onTimeout(waitEnd)
        .action([](C& o) {
            o.sendMSSResult(0);
            o.showReadyLEDs();
        })
        .to(stop);
    (void)stopZero;

    createObservers();
    loadStartScript();
    loadStopScript();
    loadKickbackScript();
    // Null and the main thread are refused, as the strategy needs a separate thread to run on.
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    setRootState(chart_.getRoot());
    sendInitialMSSResult();
    // Comes last because the chart, its root state and the scripts must be in place before
    // behavior starts.
    startBehavior();
}

CUpperShaftControlSWC::~CUpperShaftControlSWC() = default;

void CUpperShaftControlSWC::updateMaxSpeed() {
    effectiveLimit_ = holder_.setNormalAndEndOverride(speedLimit_);
    toChangeMaxSpeed();
}

// Only stop has a transition that starts the shaft on this event; applyFadingSpeed is the
// counterpart for a shaft already in speed, where the change event leads to runAtSpeed(0).
void CUpperShaftControlSWC::startFading() {
    effectiveLimit_ = holder_.setOverride(getFadingSpeed());
    dispatchNow<evUSCStartFading>();
}

void CUpperShaftControlSWC::applyFadingSpeed() {
    effectiveLimit_ = holder_.setOverride(getFadingSpeed());
    toChangeMaxSpeed();
}

void CUpperShaftControlSWC::stopAt(const char* window, bool softStop) {
    if (softStop) {
        USC::trace(TCSI::TL_WARNING, "soft stop not supported by the sewing strategy: request refused");
        return;
    }
    // Set before the event, since the move to the stop window may begin during the dispatch. A
    // refused soft stop has changed neither the window nor the chart.
    setStopWindow(window);
    toStop();
}

void CUpperShaftControlSWC::stopAtBottom(bool softStop) { stopAt(kNeedleStopBottom, softStop); }
void CUpperShaftControlSWC::stopAtTop(bool softStop) { stopAt(kNeedleStopTop, softStop); }
void CUpperShaftControlSWC::stopAtPreselectedPosition(bool softStop) {
    stopAt(isNeedleStopUp() ? kNeedleStopTop : kNeedleStopBottom, softStop);
}

void CUpperShaftControlSWC::onKickbackPosition(bool inWindow) {
    if (inWindow)
        dispatchNow<evUSCKickBackNeedleUp>();
    else
        dispatchNow<evUSCKickBackNeedleDown>();
}

// Caps the base's speed by the limits published so far; one not yet published is skipped. A base
// speed of 900 with limits 1000 and 700 gives 700.
uint32_t CUpperShaftControlSWC::getMSSSpeed() {
    uint32_t speed = CUpperShaftControl::getMSSSpeed();
    uint32_t limit = 0;
    if (lastPublished(kSewMaxSpeedId, limit)) speed = std::min(speed, limit);
    if (lastPublished(kPresserFootSpeedMaxId, limit)) speed = std::min(speed, limit);
    return speed;
}

uint32_t CUpperShaftControlSWC::getMaxSpeed() {
    uint32_t speed = kNone;
    uint32_t limit = 0;
    if (lastPublished(kSewSpeedLimitId, limit)) speed = std::min(speed, limit);
    if (lastPublished(kTqxSpeedLimitId, limit)) speed = std::min(speed, limit);
    // kNone is both the start value and the mark for no limit found, so at least one of the two
    // limits must have been published before this is called.
    TQX_CHECK(speed != kNone);
    return speed;
}

// During fading this only replaces the stored normal limit; updateMaxSpeed is the call that also
// ends the override.
void CUpperShaftControlSWC::setMaxSpeedLimit(uint32_t limit) {
    effectiveLimit_ = holder_.setNormal(limit);
    toChangeMaxSpeed();
}

void CUpperShaftControlSWC::onMsgMSSToggleStopPosition(const MSSI::CMsgMSSToggleStopPosition&) {
    uint32_t up = 0;
    const bool known = lastPublished(kNeedleStopIsUpId, up);
    // Sends the opposite of the last published position. A position not yet known counts as down,
    // so the first toggle then selects up.
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendBool(kNeedleStopIsUpId, !(known && up != 0));
}

}  // namespace USC
