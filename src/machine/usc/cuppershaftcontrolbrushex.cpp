/*
 * Moves the upper shaft between a needle-down and a needle-up window under a nested statechart
 * that the constructor builds and starts. The operations and message handlers hold little logic:
 * they turn calls into typed events, and the current state decides what an event does. A start
 * passes two module checks and the owner's own start condition, then asserts the run condition and
 * sends the needle down; stops send it up. Window messages report how far a move has come. Inner
 * states answer an event before the states around them, so the same event can have different
 * effects at different depths.
 */
#include "usc/cuppershaftcontrolbrushex.h"

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "framework/omtypedevent.h"
#include "usc/usctrace.h"

namespace USC {

// The painting-attachment strategy's events, in alphabetical order of their operations.
enum : int16_t {
    // Ids count up from here, so the twenty-three names end at 31022. The other strategies also
    // number from 31000, which means an id identifies an event only together with the chart that
    // receives it.
    toChangeMaxSpeed_CUpperShaftControlBrushex_Event_id = 31000,
    toConditionsFailed_CUpperShaftControlBrushex_Event_id,
    toConditionsOk_CUpperShaftControlBrushex_Event_id,
    toDisableStart_CUpperShaftControlBrushex_Event_id,
    toEnableStart_CUpperShaftControlBrushex_Event_id,
    toEnterNeedleDownWindow_CUpperShaftControlBrushex_Event_id,
    toEnterNeedleUpWindow_CUpperShaftControlBrushex_Event_id,
    toEnterSubmode_CUpperShaftControlBrushex_Event_id,
    toLeaveNeedleDownWindow_CUpperShaftControlBrushex_Event_id,
    toLeaveNeedleUpWindow_CUpperShaftControlBrushex_Event_id,
    toLeaveSubmode_CUpperShaftControlBrushex_Event_id,
    toMSSAbort_CUpperShaftControlBrushex_Event_id,
    toMSSChange_CUpperShaftControlBrushex_Event_id,
    toMSSStart_CUpperShaftControlBrushex_Event_id,
    toMSSStop_CUpperShaftControlBrushex_Event_id,
    toRecDisableStart_CUpperShaftControlBrushex_Event_id,
    toRecEnableStart_CUpperShaftControlBrushex_Event_id,
    toResumeSoftStop_CUpperShaftControlBrushex_Event_id,
    toScriptFailed_CUpperShaftControlBrushex_Event_id,
    toScriptOk_CUpperShaftControlBrushex_Event_id,
    toSoftStop_CUpperShaftControlBrushex_Event_id,
    toStop_CUpperShaftControlBrushex_Event_id,
    toTimerReceived_CUpperShaftControlBrushex_Event_id,
};
// Stops the build when an added or dropped enumerator shifts the last id. A reordering among the
// earlier names still passes.
static_assert(toTimerReceived_CUpperShaftControlBrushex_Event_id == 31022);

// Pastes the operation's name into both the class and its id, so a name without a matching
// enumerator does not compile.
#define USC_BX_EVENT(Name)                       \
    class Name##_CUpperShaftControlBrushex_Event \
        : public OMTypedEvent<Name##_CUpperShaftControlBrushex_Event, Name##_CUpperShaftControlBrushex_Event_id> {};
USC_BX_EVENT(toChangeMaxSpeed)
USC_BX_EVENT(toConditionsFailed)
USC_BX_EVENT(toConditionsOk)
USC_BX_EVENT(toDisableStart)
USC_BX_EVENT(toEnableStart)
USC_BX_EVENT(toEnterNeedleDownWindow)
USC_BX_EVENT(toEnterNeedleUpWindow)
USC_BX_EVENT(toEnterSubmode)
USC_BX_EVENT(toLeaveNeedleDownWindow)
USC_BX_EVENT(toLeaveNeedleUpWindow)
USC_BX_EVENT(toLeaveSubmode)
USC_BX_EVENT(toMSSAbort)
USC_BX_EVENT(toMSSChange)
USC_BX_EVENT(toMSSStart)
USC_BX_EVENT(toMSSStop)
USC_BX_EVENT(toRecDisableStart)
USC_BX_EVENT(toRecEnableStart)
USC_BX_EVENT(toResumeSoftStop)
USC_BX_EVENT(toScriptFailed)
USC_BX_EVENT(toScriptOk)
USC_BX_EVENT(toSoftStop)
USC_BX_EVENT(toStop)
USC_BX_EVENT(toTimerReceived)
#undef USC_BX_EVENT

CUpperShaftControlBrushex::CUpperShaftControlBrushex(OMThread* thread)
    : OMReactive(thread), CUpperShaftControl(thread) {
    using C = CUpperShaftControlBrushex;
    // Both ways out of this state run the exit, so an aborted start-up is reported as stopped too,
    // not just a successful one.
    auto init = chart_.leaf("state_Init").entry(&C::sendInitialMSSResult).exit([](C& o) { o.notifyStopped(false); });
    // No transition leaves this state: after an abort, further events find no reaction.
    auto mssFailed = chart_.leaf("state_MMSFailed");
    auto active = chart_.orState("state_Active");
    auto stop = chart_.leaf("state_Stop", active).entry([](C& o) {
        o.notifyStopped(false);
        o.sendMSSResult(0);
        if (UMSI::CMsgUMSDisableStart::isStartDisabled())
            o.showIdleLEDs();
        else
            o.showLED5Only();
    });
    // The exit covers each way back to state_Stop. Changes between inner states do not trigger it,
    // so the run condition stays held through a soft stop and its resume.
    auto moving = chart_.orState("state_Moving", active).entry(&C::showRunningLEDs).exit([](C& o) {
        o.sendMSSResult(0);
        o.releaseRunCondition();
    });
    auto checkConditions = chart_.orState("state_CheckConditions", moving);
    // The module checks borrow the start condition's name. Restoring it on the parent's exit
    // covers success, failure and soft stop alike, and happens before checkStartConditions is
    // entered, which has to assert the owner's condition and not a borrowed one.
    auto checkPreConditions = chart_.orState("checkPreConditions", checkConditions).exit([](C& o) {
        o.setStartCondition(o.savedStartCondition_);
    });
    auto moduleAttached = chart_.leaf("moduleAttached", checkPreConditions).entry([](C& o) {
        // Saved before borrowing, and only in this state: in moduleReady the current name is
        // already a borrowed one. Starting from USC_Default, the names run USC_Default,
        // EBY_ModuleAttached, EBY_ModuleReady and back to USC_Default.
        o.savedStartCondition_ = o.getStartCondition();
        o.borrowAndCheck("EBY_ModuleAttached");
    });
    auto moduleReady =
        chart_.leaf("moduleReady", checkPreConditions).entry([](C& o) { o.borrowAndCheck("EBY_ModuleReady"); });
    auto checkStartConditions = chart_.leaf("checkStartConditions", checkConditions)
                                    .entry([](C& o) {
                                        o.assertStartCondition();
                                        // Bounds the wait: the first tick, after 1000 ms, takes
                                        // checkConditions to state_Stop.
                                        o.startPeriodic(kStartConditionMs);
                                    })
                                    .exit([](C& o) {
                                        // Without this the timer would go on ticking, and a tick
                                        // during the module checks of a later start would end that
                                        // start.
                                        o.MSGI::CMsgTimer::CMsgTimerReceiver::stop();
                                        o.releaseStartCondition();
                                    });
    auto waitCondSoft = chart_.leaf("state_WaitCondSoft", moving);
    auto run = chart_.orState("state_Run", moving).entry([](C& o) {
        o.assertRunCondition();
        o.moveNeedleDown();
    });
    auto posNeedleDown = chart_.leaf("state_PosNeedleDown", run);
    auto needleDown = chart_.leaf("state_NeedleDown", run).entry([](C& o) { o.notifyStarted(); });
    auto softStop = chart_.orState("state_SoftStop", moving);
    auto posNeedleUp = chart_.leaf("state_PosNeedleUp", softStop).entry([](C& o) {
        USC::trace(TCSI::TL_WARNING, "enter state_PosNeedleUp");
        o.moveNeedleUp(true);
    });
    // The stop is reported while the chart is still inside state_Moving, so a resume can go
    // straight to state_Run without repeating the checks.
    auto needleUp = chart_.leaf("state_NeedleUp", softStop).entry([](C& o) {
        USC::trace(TCSI::TL_WARNING, "enter state_NeedleUp");
        o.notifyStopped(true);
    });
    auto posStop = chart_.leaf("state_PosStop", moving).entry([](C& o) { o.moveNeedleUp(false); });

    using MSSStop = toMSSStop_CUpperShaftControlBrushex_Event;
    using CondOk = toConditionsOk_CUpperShaftControlBrushex_Event;
    using CondFailed = toConditionsFailed_CUpperShaftControlBrushex_Event;
    using SoftStop = toSoftStop_CUpperShaftControlBrushex_Event;
    using Stop = toStop_CUpperShaftControlBrushex_Event;
    using EnterUp = toEnterNeedleUpWindow_CUpperShaftControlBrushex_Event;

    chart_.on<toMSSAbort_CUpperShaftControlBrushex_Event>(init).to(mssFailed);
    chart_.on<MSSStop>(init).to(active);
    chart_.on<toRecDisableStart_CUpperShaftControlBrushex_Event>(stop).action(&C::showIdleLEDs);
    chart_.on<toMSSStart_CUpperShaftControlBrushex_Event>(stop).action([](C& o) { o.sendMSSResult(1); }).to(moving);
    chart_.on<toRecEnableStart_CUpperShaftControlBrushex_Event>(stop).action(&C::showLED5Only);
    // Holds for the inner states except checkStartConditions, which answers a failure itself. The
    // needle is sent up, but the chart does not wait for it to arrive.
    chart_.on<CondFailed>(moving)
        .action([](C& o) {
            o.releaseRunCondition();
            o.moveNeedleUp(false);
        })
        .to(stop);
    // Ends a plain stop: state_PosStop has sent the needle up and waits for this message.
    // state_PosNeedleUp answers the same event itself, so a soft stop does not end here.
    chart_.on<EnterUp>(moving).action([](C& o) { o.sendMove(kNeedleUp, 0, 0, kSpeed); }).to(stop);
    chart_.on<toTimerReceived_CUpperShaftControlBrushex_Event>(checkConditions).to(stop);
    // A soft stop that comes during the checks is remembered by the state alone; the next
    // ConditionsOk then leads to state_SoftStop instead of state_Run.
    chart_.on<SoftStop>(checkConditions).to(waitCondSoft);
    chart_.on<CondOk>(checkConditions).to(run);
    // A reaction without action or target swallows the event. A condition that fails at first may
    // still come true before the timer fires; without this line the reaction of state_Moving would
    // end the start at the first failure.
    chart_.on<CondFailed>(checkStartConditions);
    chart_.on<CondOk>(checkPreConditions).to(checkStartConditions);
    chart_.on<CondOk>(moduleAttached).to(moduleReady);
    chart_.on<CondOk>(waitCondSoft).to(softStop);
    // Goes to state_Stop at once, while the needle is still on its way; the window message that
    // follows finds no reaction there. A toStop from the same state waits in state_PosStop
    // instead.
    chart_.on<MSSStop>(run).action([](C& o) { o.moveNeedleUp(false); }).to(stop);
    chart_.on<SoftStop>(run).to(softStop);
    chart_.on<Stop>(run).to(posStop);
    chart_.on<toEnterNeedleDownWindow_CUpperShaftControlBrushex_Event>(posNeedleDown).to(needleDown);
    // If the shaft leaves the window, the chart only waits again: state_Run is not re-entered, so
    // no new move is sent. The next entry into the window reports a start once more.
    chart_.on<toLeaveNeedleDownWindow_CUpperShaftControlBrushex_Event>(needleDown).to(posNeedleDown);
    chart_.on<toResumeSoftStop_CUpperShaftControlBrushex_Event>(softStop).to(run);
    chart_.on<MSSStop>(softStop).action([](C& o) { o.moveNeedleUp(false); }).to(stop);
    chart_.on<EnterUp>(posNeedleUp).to(needleUp);
    chart_.on<Stop>(needleUp).to(posStop);
    chart_.on<toLeaveNeedleUpWindow_CUpperShaftControlBrushex_Event>(needleUp).to(posNeedleUp);

    registerWindow(kNeedleDown, 0);
    registerWindow(kNeedleUp, 0);
    // The owner must pass a thread of its own, neither null nor the main thread.
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    // The chart has to be complete and installed before startBehavior, since it begins in
    // state_Init, whose entry sends the initial result.
    setRootState(chart_.getRoot());
    startBehavior();
}

CUpperShaftControlBrushex::~CUpperShaftControlBrushex() {
    unregisterWindow(kNeedleDown);
    unregisterWindow(kNeedleUp);
}

void CUpperShaftControlBrushex::stopAtTop(bool softStop) {
    if (softStop)
        dispatchNow<toSoftStop_CUpperShaftControlBrushex_Event>();
    else
        toStop();
}

void CUpperShaftControlBrushex::resume() { dispatchNow<toResumeSoftStop_CUpperShaftControlBrushex_Event>(); }

void CUpperShaftControlBrushex::onMsgUMSDisableStart(const UMSI::CMsgUMSDisableStart& message) {
    // Just state_Stop reacts to these two events. Elsewhere the LEDs stay as they are, because the
    // entry of state_Stop reads the disable flag afresh.
    if (message.getSet())
        dispatchNow<toRecDisableStart_CUpperShaftControlBrushex_Event>();
    else
        dispatchNow<toRecEnableStart_CUpperShaftControlBrushex_Event>();
}

void CUpperShaftControlBrushex::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    const bool in = message.isInWindow();
    if (message.getWindowName() == kNeedleDown) {
        if (in)
            dispatchNow<toEnterNeedleDownWindow_CUpperShaftControlBrushex_Event>();
        else
            dispatchNow<toLeaveNeedleDownWindow_CUpperShaftControlBrushex_Event>();
    } else if (in) {
        // A name other than BX_NeedleDown is taken for the needle-up window. Registering a third
        // window in the constructor would need a branch of its own here.
        dispatchNow<toEnterNeedleUpWindow_CUpperShaftControlBrushex_Event>();
    } else {
        dispatchNow<toLeaveNeedleUpWindow_CUpperShaftControlBrushex_Event>();
    }
}

void CUpperShaftControlBrushex::toChangeMaxSpeed() { dispatchNow<toChangeMaxSpeed_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toConditionsFailed() {
    dispatchNow<toConditionsFailed_CUpperShaftControlBrushex_Event>();
}
void CUpperShaftControlBrushex::toConditionsOk() { dispatchNow<toConditionsOk_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toDisableStart() { dispatchNow<toDisableStart_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toEnableStart() { dispatchNow<toEnableStart_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toMSSAbort() { dispatchNow<toMSSAbort_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toMSSChange() { dispatchNow<toMSSChange_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toMSSStart() { dispatchNow<toMSSStart_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toMSSStop() { dispatchNow<toMSSStop_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toScriptFailed() { dispatchNow<toScriptFailed_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toScriptOk() { dispatchNow<toScriptOk_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::toStop() { dispatchNow<toStop_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::onSubModeEntered() { dispatchNow<toEnterSubmode_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::onSubModeLeft() { dispatchNow<toLeaveSubmode_CUpperShaftControlBrushex_Event>(); }
void CUpperShaftControlBrushex::onTimer() { dispatchNow<toTimerReceived_CUpperShaftControlBrushex_Event>(); }

void CUpperShaftControlBrushex::borrowAndCheck(const char* name) {
    // The name is set first because the check takes no argument and works on the condition
    // currently set. Callers save the previous name beforehand.
    setStartCondition(name);
    checkStartCondition();
}

}  // namespace USC
