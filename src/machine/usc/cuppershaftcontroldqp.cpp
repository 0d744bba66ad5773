/*
 * Gates and supervises a stitch regulator that moves the shaft during sewing, and commands the
 * drive itself for kick-back and fading. Message handlers filter by id, state and reason and pass
 * on events; a statechart built in the constructor decides what they do. From stop it enters one
 * of three branches, moving, kickback or fading. Where a branch has a script to run, it runs that
 * first and then checks its condition. The id of the latest sew request links the chart to the
 * regulator, as a result counts only if it carries that id.
 */
#include "usc/cuppershaftcontroldqp.h"

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "framework/omtypedevent.h"
#include "usc/usctrace.h"

namespace USC {

// The stitch-regulator strategy's events, in alphabetical order of their operations.
enum : int16_t {
    // Thirteen ids, 31000 to 31012. They overlap with those of the other strategies, so these
    // events belong to this class's chart alone.
    toASLStop_CUpperShaftControlDQP_Event_id = 31000,
    toConditionsFailed_CUpperShaftControlDQP_Event_id,
    toConditionsOk_CUpperShaftControlDQP_Event_id,
    toKickBackNeedleDown_CUpperShaftControlDQP_Event_id,
    toKickBackNeedleUp_CUpperShaftControlDQP_Event_id,
    toMSSKickback_CUpperShaftControlDQP_Event_id,
    toMSSStart_CUpperShaftControlDQP_Event_id,
    toMSSStop_CUpperShaftControlDQP_Event_id,
    toScriptFailed_CUpperShaftControlDQP_Event_id,
    toScriptOk_CUpperShaftControlDQP_Event_id,
    toStartFading_CUpperShaftControlDQP_Event_id,
    toStop_CUpperShaftControlDQP_Event_id,
    toUMSResultStop_CUpperShaftControlDQP_Event_id,
};
// Fails to compile if the list grows or shrinks without this number being adapted.
static_assert(toUMSResultStop_CUpperShaftControlDQP_Event_id == 31012);

#define USC_DQP_EVENT(Name)                  \
    class Name##_CUpperShaftControlDQP_Event \
        : public OMTypedEvent<Name##_CUpperShaftControlDQP_Event, Name##_CUpperShaftControlDQP_Event_id> {};
USC_DQP_EVENT(toASLStop)
USC_DQP_EVENT(toConditionsFailed)
USC_DQP_EVENT(toConditionsOk)
USC_DQP_EVENT(toKickBackNeedleDown)
USC_DQP_EVENT(toKickBackNeedleUp)
USC_DQP_EVENT(toMSSKickback)
USC_DQP_EVENT(toMSSStart)
USC_DQP_EVENT(toMSSStop)
USC_DQP_EVENT(toScriptFailed)
USC_DQP_EVENT(toScriptOk)
USC_DQP_EVENT(toStartFading)
USC_DQP_EVENT(toStop)
USC_DQP_EVENT(toUMSResultStop)
#undef USC_DQP_EVENT

CUpperShaftControlDQP::CUpperShaftControlDQP(OMThread* thread) : OMReactive(thread), CUpperShaftControl(thread) {
    using C = CUpperShaftControlDQP;
    using ASLStop = toASLStop_CUpperShaftControlDQP_Event;
    using CondFailed = toConditionsFailed_CUpperShaftControlDQP_Event;
    using CondOk = toConditionsOk_CUpperShaftControlDQP_Event;
    using NeedleDown = toKickBackNeedleDown_CUpperShaftControlDQP_Event;
    using NeedleUp = toKickBackNeedleUp_CUpperShaftControlDQP_Event;
    using MSSKickback = toMSSKickback_CUpperShaftControlDQP_Event;
    using MSSStart = toMSSStart_CUpperShaftControlDQP_Event;
    using MSSStop = toMSSStop_CUpperShaftControlDQP_Event;
    using ScriptFailed = toScriptFailed_CUpperShaftControlDQP_Event;
    using ScriptOk = toScriptOk_CUpperShaftControlDQP_Event;
    using StartFading = toStartFading_CUpperShaftControlDQP_Event;
    using Stop = toStop_CUpperShaftControlDQP_Event;
    using ResultStop = toUMSResultStop_CUpperShaftControlDQP_Event;

    auto init = chart_.leaf("Init");
    // Entered once, from Init, because later transitions stay inside active. This result 0
    // therefore covers the first stop; the ways back from moving and kickback send their own.
    auto active = chart_.orState("active").entry([](C& o) { o.sendMSSResult(0); });
    auto stop = chart_.leaf("stop", active).entry(&C::showReadyLEDs);

    auto moving = chart_.orState("moving", active).entry(&C::showRunningLEDs);
    auto waitCondition = chart_.orState("waitCondition", moving);
    // The script is started on entry and its answer kept, so that the completion guard merely
    // reads a flag. The kick-back and fading branches reuse the same flag, and each overwrites it
    // on entry before reading it.
    auto decide = chart_.leaf("waitConditionHelperState", waitCondition).entry([](C& o) {
        o.scriptStarted_ = o.runStartScript();
    });
    auto runScript = chart_.leaf("runScript", waitCondition);
    auto checkStartConditions = chart_.leaf("checkStartConditions", waitCondition).entry(&C::checkStartCondition);
    auto speed = chart_.leaf("speed", moving);
    auto posSWC = chart_.leaf("posSWC", moving);
    auto posMSS = chart_.leaf("posMSS", moving);

    // Releasing on exit covers a finished kick-back and a failed condition with one call.
    auto kickback = chart_.orState("kickback", active).entry(&C::showIdleLEDs).exit(&C::releaseKickbackCondition);
    auto waitPos = chart_.leaf("waitPos", kickback).entry(&C::watchKickbackWindow).exit(&C::stopWatchingKickbackWindow);
    auto kbCondition = chart_.orState("kbCondition", kickback);
    auto kbDecide = chart_.leaf("kbConditionHelperState", kbCondition).entry([](C& o) {
        o.scriptStarted_ = o.runKickbackScript();
    });
    auto kbRunScript = chart_.leaf("kbCondition_runScript", kbCondition);
    auto checkCondition = chart_.leaf("checkCondition", kbCondition).entry(&C::checkKickbackCondition);
    auto runKickback = chart_.leaf("runKickback", kickback);

    auto fading = chart_.orState("fading", active).entry(&C::showIdleLEDs);
    auto waitConditon = chart_.orState("waitConditon", fading);
    auto fadeDecide =
        chart_.leaf("waitConditonHelperState", waitConditon).entry([](C& o) { o.scriptStarted_ = o.runStartScript(); });
    auto fadeRunScript = chart_.leaf("waitConditon_runScript", waitConditon);
    auto fadeCheck = chart_.leaf("waitConditon_checkStartConditions", waitConditon).entry(&C::checkStartCondition);
    // The run condition asserted here stays held when the chart changes to pos; the exit of pos
    // releases it once the shaft has stopped or the stop is cut short.
    auto run = chart_.leaf("run", fading).entry([](C& o) {
        o.assertRunCondition();
        o.runAtFadingSpeed();
    });
    auto pos = chart_.leaf("pos", fading).entry(&C::moveToBigWindowAtFadingSpeed).exit(&C::releaseRunCondition);

    // Shared by the ways out of moving that can happen after the run condition was asserted.
    const auto toStopState = [](C& o) {
        o.sendMSSResult(0);
        o.releaseRunCondition();
    };

    chart_.on<MSSStop>(init).to(active);

    chart_.on<MSSStart>(stop).action([](C& o) { o.sendMSSResult(1); }).to(moving);
    // Fading begins with the run condition released; the entry of run asserts it again after the
    // checks.
    chart_.on<StartFading>(stop).action(&C::releaseRunCondition).to(fading);
    chart_.on<MSSKickback>(stop).to(kickback);

    chart_.on<CondFailed>(moving).action(toStopState).to(stop);
    chart_.on<ASLStop>(moving).action(toStopState).to(stop);

    // The guarded completion stands first and the unguarded one serves as its else: with no script
    // started, the chart goes directly to the condition check.
    chart_.completion(decide).guard([](C& o) { return o.scriptStarted_; }).to(runScript);
    chart_.completion(decide).to(checkStartConditions);
    // The run condition is asserted only on the way to speed, so a stop during the checks has
    // nothing to release and just takes back the result 1 sent at the start.
    chart_.on<MSSStop>(waitCondition).action([](C& o) { o.sendMSSResult(0); }).to(stop);
    chart_.on<Stop>(waitCondition).action([](C& o) { o.sendMSSResult(0); }).to(stop);
    chart_.on<CondOk>(waitCondition)
        .action([](C& o) {
            // Held before the regulator is asked to start, so that the shaft does not move without
            // it.
            o.assertRunCondition();
            o.startRegulator();
        })
        .to(speed);
    // The script's outcome does not decide the start: failed or not, the start condition is
    // checked next.
    chart_.on<ScriptFailed>(runScript).to(checkStartConditions);
    chart_.on<ScriptOk>(runScript).to(checkStartConditions);

    // Replaces the direct way to stop that moving has for a failed condition: the regulator is
    // first asked to stop with the needle up, and posSWC waits for its result.
    chart_.on<CondFailed>(speed).action([](C& o) { o.sendSew(eStopNeedleUp); }).to(posSWC);
    chart_.on<MSSStop>(speed)
        .action([](C& o) {
            // The result 0 goes out before the regulator has finished. The chart waits in posMSS,
            // where a new start is still possible.
            o.sendSew(eStop);
            o.sendMSSResult(0);
        })
        .to(posMSS);
    chart_.on<Stop>(speed).action([](C& o) { o.sendSew(eStop); }).to(posSWC);
    // A restart while the regulator is stopping skips script and start condition, since the run
    // condition is still held.
    chart_.on<MSSStart>(posMSS)
        .action([](C& o) {
            o.sendMSSResult(1);
            o.startRegulator();
        })
        .to(speed);

    chart_.on<CondFailed>(kickback).action([](C& o) { o.sendMSSResult(0); }).to(stop);
    chart_.on<ResultStop>(kickback).action([](C& o) { o.sendMSSResult(0); }).to(stop);
    // With the needle already in the window the kick-back move starts directly; otherwise the next
    // transition sends it through script and condition first.
    chart_.on<NeedleUp>(waitPos).action([](C& o) { o.moveToKickbackStop(); }).to(runKickback);
    chart_.on<NeedleDown>(waitPos).to(kbCondition);
    chart_.completion(kbDecide).guard([](C& o) { return o.scriptStarted_; }).to(kbRunScript);
    chart_.completion(kbDecide).to(checkCondition);
    chart_.on<CondOk>(kbCondition)
        .action([](C& o) {
            // Balanced by the exit of kickback, which releases this condition on each way out.
            o.assertKickbackCondition();
            o.moveToKickbackStop();
        })
        .to(runKickback);
    chart_.on<ScriptFailed>(kbRunScript).to(checkCondition);
    chart_.on<ScriptOk>(kbRunScript).to(checkCondition);

    // Unlike moving, fading does not send a result 1 when it begins, so its ways back to stop send
    // no 0.
    chart_.on<CondFailed>(fading).to(stop);
    chart_.on<ResultStop>(fading).to(stop);
    chart_.on<Stop>(fading).to(stop);
    chart_.completion(fadeDecide).guard([](C& o) { return o.scriptStarted_; }).to(fadeRunScript);
    chart_.completion(fadeDecide).to(fadeCheck);
    chart_.on<CondOk>(waitConditon).to(run);
    chart_.on<ScriptFailed>(fadeRunScript).to(fadeCheck);
    chart_.on<ScriptOk>(fadeRunScript).to(fadeCheck);
    // Sends the shaft to the big window before stopping, in place of the direct return to stop
    // that fading has for the same events.
    chart_.on<CondFailed>(run).to(pos);
    chart_.on<Stop>(run).to(pos);

    createObservers();
    loadStartScript();
    loadStopScript();
    loadKickbackScript();
    // The strategy needs a thread that is neither null nor the main thread.
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    setRootState(chart_.getRoot());
    // Sent before the chart starts, as Init has no entry action. Called from a constructor, it
    // runs this class's version even if a derived class overrides it.
    sendInitialMSSResult();
    startBehavior();
}

CUpperShaftControlDQP::~CUpperShaftControlDQP() = default;

void CUpperShaftControlDQP::sendSew(int32_t command) {
    // Overwrites the previous id, so the result of an earlier request no longer counts. If a start
    // got id 41 and the following stop 42, a late result for 41 is ignored and the one for 42 ends
    // the movement.
    regulatorRequestId_ = static_cast<int32_t>(CMsgASLSewSender::send(command));
}

void CUpperShaftControlDQP::runAtFadingSpeed() { sendMove("", 1, 1, getFadingSpeed()); }

void CUpperShaftControlDQP::moveToBigWindowAtFadingSpeed() { sendMove(kBigWindow, 1, 0, getFadingSpeed()); }

void CUpperShaftControlDQP::startFading() { dispatchNow<toStartFading_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::startKickback() { toMSSKickback(); }
void CUpperShaftControlDQP::stopAtBottom(bool) { toStop(); }
void CUpperShaftControlDQP::stopAtPreselectedPosition(bool) { toStop(); }
void CUpperShaftControlDQP::stopAtTop(bool) { toStop(); }

void CUpperShaftControlDQP::onKickbackPosition(bool inWindow) {
    // Inside the window counts as needle up, outside as needle down; waitPos is the one state that
    // reacts.
    if (inWindow)
        dispatchNow<toKickBackNeedleUp_CUpperShaftControlDQP_Event>();
    else
        dispatchNow<toKickBackNeedleDown_CUpperShaftControlDQP_Event>();
}

void CUpperShaftControlDQP::toConditionsFailed() { dispatchNow<toConditionsFailed_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toConditionsOk() { dispatchNow<toConditionsOk_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toMSSKickback() { dispatchNow<toMSSKickback_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toMSSStart() { dispatchNow<toMSSStart_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toMSSStop() { dispatchNow<toMSSStop_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toScriptFailed() { dispatchNow<toScriptFailed_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toScriptOk() { dispatchNow<toScriptOk_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toStop() { dispatchNow<toStop_CUpperShaftControlDQP_Event>(); }
void CUpperShaftControlDQP::toUMSResultStop() { dispatchNow<toUMSResultStop_CUpperShaftControlDQP_Event>(); }

void CUpperShaftControlDQP::onMsgMSSSet(const MSSI::CMsgMSSSet& message) {
    const int32_t state = message.getState();
    // Other states are dropped before the request is stored, so the stored request stays the last
    // accepted one.
    if (state != 0 && state != 1 && state != 2 && state != 6) return;
    storeMSSRequest(message);
    switch (state) {
        case 0:
            toMSSStop();
            break;
        case 1:
        case 2:
            // Set before the event is dispatched, because a restart from posMSS reads it within
            // that same reaction. State 1 leads to sew command 1, state 2 to command 2.
            startedByFootControl_ = state == 1;
            toMSSStart();
            break;
        // Reached by state 6 alone, thanks to the filter above. A state added to that filter
        // without its own case would start a kick-back.
        default:
            toMSSKickback();
            break;
    }
}

void CUpperShaftControlDQP::onMsgUMSResult(const UMSI::CMsgUMSResult& message) {
    const int32_t state = message.getState();
    const int32_t reason = message.getReason();
    CMachineStateObserver* observer = getObserver();
    // State -1 ends a kick-back or fading whichever request it belongs to, unless the reason is 3;
    // the observer is told to stop in both cases.
    if (state == -1) {
        if (observer != nullptr) observer->toStop();
        if (reason != 3) toUMSResultStop();
    } else if (state == 0) {
        if (reason != 5 && observer != nullptr) observer->toStop();
    } else if (state == 1) {
        if (observer != nullptr) observer->toRun();
    }
    // State 0 counts for the chart only if it answers this strategy's own move. With reason 2 and
    // another sender's id, the observer stops but the chart stays where it is; with reason 5
    // neither reacts. States -1 and 0 exclude each other, so one message raises the stop event at
    // most once.
    if (message.getId() == getMoveRequestId() && state == 0 && reason != 5) toUMSResultStop();
}

void CUpperShaftControlDQP::onMsgASLSewResult(const ASLI::CMsgASLSewResult& message) {
    // Both tests are needed: the id rules out superseded requests, and results other than 1 leave
    // the chart waiting.
    if (message.getId() == regulatorRequestId_ && message.getResult() == 1)
        dispatchNow<toASLStop_CUpperShaftControlDQP_Event>();
}

void CUpperShaftControlDQP::onMsgMSSToggleStopPosition(const MSSI::CMsgMSSToggleStopPosition&) {
    uint32_t up = 0;
    const bool known = lastPublished(kDqpNeedleStopIsUpId, up);
    // Published 1 sends false; published 0 sends true, and so does a parameter not yet published.
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendBool(kDqpNeedleStopIsUpId, !(known && up != 0));
}

}  // namespace USC
