/*
 * Runs the shaft for embroidery at a speed limited by published parameters, with soft stops that
 * can be resumed through a script. Calls and drive results become events for a statechart built in
 * the constructor; its actions send the moves, and the results of those moves drive it on. A start
 * passes two module checks, an optional script and the start condition before the run condition is
 * asserted. The chart stays inside moving during a soft stop, so a resume does not repeat these
 * checks. The stop window and the commanded speed are kept between calls and shared by the moves
 * that begin and finish a stop.
 */
#include "usc/cuppershaftcontrolemc.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "framework/omtypedevent.h"
#include "usc/ccheckkickbackposition.h"
#include "usc/usctrace.h"

namespace USC {

// The embroidery strategy's events, in alphabetical order of their operations.
enum : int16_t {
    // Numbering starts at the same value as in the other strategies, so an id has meaning only for
    // this chart. The twenty-one names end at 31020.
    toChangeMaxSpeed_CUpperShaftControlEMC_Event_id = 31000,
    toConditionsFailed_CUpperShaftControlEMC_Event_id,
    toConditionsOk_CUpperShaftControlEMC_Event_id,
    toDisableStart_CUpperShaftControlEMC_Event_id,
    toEnableStart_CUpperShaftControlEMC_Event_id,
    toEnterSubmode_CUpperShaftControlEMC_Event_id,
    toLeaveSubmode_CUpperShaftControlEMC_Event_id,
    toMSSAbort_CUpperShaftControlEMC_Event_id,
    toMSSChange_CUpperShaftControlEMC_Event_id,
    toMSSStart_CUpperShaftControlEMC_Event_id,
    toMSSStop_CUpperShaftControlEMC_Event_id,
    toRecDisableStart_CUpperShaftControlEMC_Event_id,
    toRecEnableStart_CUpperShaftControlEMC_Event_id,
    toResumeSoftStop_CUpperShaftControlEMC_Event_id,
    toScriptFailed_CUpperShaftControlEMC_Event_id,
    toScriptOk_CUpperShaftControlEMC_Event_id,
    toSoftStop_CUpperShaftControlEMC_Event_id,
    toStop_CUpperShaftControlEMC_Event_id,
    toUMSResultSoftStop_CUpperShaftControlEMC_Event_id,
    toUMSResultStart_CUpperShaftControlEMC_Event_id,
    toUMSResultStop_CUpperShaftControlEMC_Event_id,
};
// Catches a list that changed its length.
static_assert(toUMSResultStop_CUpperShaftControlEMC_Event_id == 31020);

#define USC_EMC_EVENT(Name)                  \
    class Name##_CUpperShaftControlEMC_Event \
        : public OMTypedEvent<Name##_CUpperShaftControlEMC_Event, Name##_CUpperShaftControlEMC_Event_id> {};
USC_EMC_EVENT(toChangeMaxSpeed)
USC_EMC_EVENT(toConditionsFailed)
USC_EMC_EVENT(toConditionsOk)
USC_EMC_EVENT(toDisableStart)
USC_EMC_EVENT(toEnableStart)
USC_EMC_EVENT(toEnterSubmode)
USC_EMC_EVENT(toLeaveSubmode)
USC_EMC_EVENT(toMSSAbort)
USC_EMC_EVENT(toMSSChange)
USC_EMC_EVENT(toMSSStart)
USC_EMC_EVENT(toMSSStop)
USC_EMC_EVENT(toRecDisableStart)
USC_EMC_EVENT(toRecEnableStart)
USC_EMC_EVENT(toResumeSoftStop)
USC_EMC_EVENT(toScriptFailed)
USC_EMC_EVENT(toScriptOk)
USC_EMC_EVENT(toSoftStop)
USC_EMC_EVENT(toStop)
USC_EMC_EVENT(toUMSResultSoftStop)
USC_EMC_EVENT(toUMSResultStart)
USC_EMC_EVENT(toUMSResultStop)
#undef USC_EMC_EVENT

CUpperShaftControlEMC::CUpperShaftControlEMC(OMThread* thread) : OMReactive(thread), CUpperShaftControl(thread) {
    using C = CUpperShaftControlEMC;
    auto init = chart_.leaf("init");
    // A dead end by design of the chart: it has no outgoing transition, so a failed MSS start-up
    // lasts as long as the object.
    auto mssFailed = chart_.leaf("MSSFailed");
    auto active = chart_.orState("active").entry([](C& o) { o.sendMSSResult(0); });
    auto stop = chart_.leaf("stop", active).entry(&C::showStopLEDs);
    auto moving = chart_.orState("moving", active).entry(&C::showRunningLEDs);
    auto waitCondition = chart_.orState("waitCondition", moving);
    // Whatever ends the module checks, the owner's start condition is back in place before the
    // next state is entered and checks it.
    auto checkPreConditions = chart_.orState("checkPreConditions", waitCondition).exit([](C& o) {
        o.setStartCondition(o.savedStartCondition_);
    });
    auto moduleAttached = chart_.leaf("moduleAttached", checkPreConditions).entry([](C& o) {
        // Must come before the borrowing call, and must not be repeated in moduleReady, where the
        // name of the first check is still set.
        o.savedStartCondition_ = o.getStartCondition();
        o.borrowAndCheck(kModuleAttached);
    });
    auto moduleReady =
        chart_.leaf("moduleReady", checkPreConditions).entry([](C& o) { o.borrowAndCheck(kModuleReady); });
    auto runScript = chart_.leaf("runScript", waitCondition).exit([](C& o) {
        // A script that has ended would report a second, failed end.
        if (o.startScriptRunning_) o.abortStartScript();
        o.startScriptRunning_ = false;
    });
    auto checkStartConditions = chart_.leaf("checkStartConditions", waitCondition).entry(&C::checkStartCondition);
    auto waitCondSoft = chart_.leaf("waitCondSoft", moving);
    auto run = chart_.leaf("run", moving).entry([](C& o) { o.runAtSpeed(1); });
    auto posMSS = chart_.leaf("posMSS", moving);
    auto posEMC = chart_.leaf("posEMC", moving).entry(&C::moveStopAtTop);
    // Releases the run condition however the soft stop came about, whether from run, from the
    // waiting start or from the resume script.
    auto soft = chart_.orState("soft", moving).entry(&C::releaseRunCondition);
    auto posSoft = chart_.leaf("posSoft", soft);
    auto softstop = chart_.leaf("softstop", soft);
    auto submode =
        chart_.leaf("submode", soft).entry([](C&) { USC::trace(TCSI::TL_ERROR, "Enter submode"); }).exit([](C&) {
            USC::trace(TCSI::TL_ERROR, "Leave submode");
        });
    auto stoppedInSubmode = chart_.leaf("stoppedInSubmode", soft);
    // Turns a soft stop into a full one: it repeats the move to the stop window without the soft
    // flag, and the stop result then takes moving back to stop.
    auto resumeToStop = chart_.leaf("resumeToStop", soft).entry([](C& o) {
        o.moveFinishSoftStop();
        USC::trace(TCSI::TL_ERROR, "resumeToStop");
    });
    auto resumeScript = chart_.leaf("resumeScript", moving).entry([](C& o) {
        // A soft stop does not leave moving, so its entry does not run again on a resume; the LEDs
        // are set here. The run condition is asserted again because the entry of soft released it.
        o.showRunningLEDs();
        o.assertRunCondition();
    });
    auto waitStopScript = chart_.leaf("waitStopScript", moving).exit(&C::moveStopAfterScript);
    auto waitScriptSoft = chart_.leaf("waitScriptSoft", moving);
    auto scriptStopped = chart_.leaf("scriptStopped", moving).entry(&C::moveStopAfterScript);

    using MSSAbort = toMSSAbort_CUpperShaftControlEMC_Event;
    using MSSStop = toMSSStop_CUpperShaftControlEMC_Event;
    using MSSStart = toMSSStart_CUpperShaftControlEMC_Event;
    using MSSChange = toMSSChange_CUpperShaftControlEMC_Event;
    using CondOk = toConditionsOk_CUpperShaftControlEMC_Event;
    using CondFailed = toConditionsFailed_CUpperShaftControlEMC_Event;
    using ScriptOk = toScriptOk_CUpperShaftControlEMC_Event;
    using ScriptFailed = toScriptFailed_CUpperShaftControlEMC_Event;
    using SoftStop = toSoftStop_CUpperShaftControlEMC_Event;
    using Stop = toStop_CUpperShaftControlEMC_Event;
    using Resume = toResumeSoftStop_CUpperShaftControlEMC_Event;
    using ResultSoftStop = toUMSResultSoftStop_CUpperShaftControlEMC_Event;
    using ResultStop = toUMSResultStop_CUpperShaftControlEMC_Event;
    using EnterSubmode = toEnterSubmode_CUpperShaftControlEMC_Event;
    using LeaveSubmode = toLeaveSubmode_CUpperShaftControlEMC_Event;

    // init, MSSFailed
    chart_.on<MSSAbort>(init).action([](C&) { USC::trace(TCSI::TL_WARNING, "could not start MSS"); }).to(mssFailed);
    // The entry of active then sends result 0. Transitions further down that return to stop from
    // inside active do not pass this entry, so they send 0 through backToStop.
    chart_.on<MSSStop>(init).to(active);
    // active: a soft-stop result nobody expects starts it over
    chart_.on<ResultSoftStop>(active)
        .action([](C&) { USC::trace(TCSI::TL_ERROR, "Transition 11 Softstop at active"); })
        .to(active);
    // stop
    chart_.on<toRecDisableStart_CUpperShaftControlEMC_Event>(stop).action(&C::showIdleLEDs);
    chart_.on<MSSStart>(stop).action([](C& o) { o.sendMSSResult(1); }).to(moving);
    chart_.on<toRecEnableStart_CUpperShaftControlEMC_Event>(stop).action(&C::showLED5Only);
    // moving
    chart_.on<CondFailed>(moving).action(&C::backToStop).to(stop);
    chart_.on<MSSStop>(moving).action(&C::backToStop).to(stop);
    chart_.on<ResultStop>(moving).action(&C::backToStop).to(stop);
    chart_.on<ScriptFailed>(moving).action(&C::backToStop).to(stop);
    // waitCondition and its checks
    chart_.on<SoftStop>(waitCondition).to(waitCondSoft);
    // Effective in checkStartConditions, since the other inner states of waitCondition answer
    // ConditionsOk themselves.
    chart_.on<CondOk>(waitCondition).action(&C::assertRunCondition).to(run);
    chart_.on<CondOk>(checkPreConditions)
        .guard([](C& o) { return o.startScriptRunning_ = o.runStartScript(); })
        .to(runScript);
    chart_.on<CondOk>(checkPreConditions).to(checkStartConditions);
    chart_.on<CondOk>(moduleAttached).to(moduleReady);
    // The start script must end before a condition counts. Without the empty reactions here and
    // for ConditionsOk, a failure would end the start and a success would begin to run while the
    // script is still active.
    chart_.on<CondFailed>(runScript);
    chart_.on<ScriptOk>(runScript).to(checkStartConditions);
    chart_.on<CondOk>(runScript);
    // waitCondSoft
    chart_.on<Resume>(waitCondSoft).to(waitCondition);
    chart_.on<CondOk>(waitCondSoft).action(&C::moveSoftStop).to(soft);
    // run, posMSS
    chart_.on<MSSChange>(run).action([](C& o) { o.runAtSpeed(1); });
    // The shaft is brought to the top first; moving's own reaction would report the stop at once.
    chart_.on<CondFailed>(run).to(posEMC);
    chart_.on<MSSStop>(run).action([](C& o) { o.moveToStopWindow(false); }).to(posMSS);
    chart_.on<toChangeMaxSpeed_CUpperShaftControlEMC_Event>(run).action([](C& o) { o.runAtSpeed(1); });
    chart_.on<SoftStop>(run)
        .action([](C& o) {
            // The positioning speed becomes the commanded speed here, which a later finishing move
            // picks up.
            o.moveSoftStop();
            o.releaseRunCondition();
        })
        .to(soft);
    chart_.on<Stop>(run).to(posEMC);
    // A speed change while the shaft is still positioning goes back to run, whose entry sends the
    // run speed again.
    chart_.on<MSSChange>(posMSS).to(run);
    // soft
    chart_.on<Resume>(soft).guard([](C& o) { return o.runResumeScript(); }).to(resumeScript);
    // Keeps the event from reaching active, whose reaction would restart the whole branch and lose
    // the soft stop. The same holds for the empty reactions in softstop and resumeToStop.
    chart_.on<ResultSoftStop>(soft);
    chart_.on<MSSStop>(posSoft).to(resumeToStop);
    chart_.on<ResultSoftStop>(posSoft).to(softstop);
    chart_.on<Stop>(posSoft).to(resumeToStop);
    chart_.on<MSSStop>(softstop).to(resumeToStop);
    chart_.on<ResultSoftStop>(softstop);
    chart_.on<Stop>(softstop).to(resumeToStop);
    chart_.on<EnterSubmode>(softstop).to(submode);
    chart_.on<LeaveSubmode>(submode).to(softstop);
    // A stop during a submode is put off: stoppedInSubmode remembers it, and leaving the submode
    // then finishes the stop. Without a stop request, leaving leads back to softstop, where a
    // resume is still possible.
    chart_.on<MSSStop>(submode).to(stoppedInSubmode);
    chart_.on<Stop>(submode).to(stoppedInSubmode);
    chart_.on<LeaveSubmode>(stoppedInSubmode).to(resumeToStop);
    chart_.on<ResultSoftStop>(resumeToStop);
    // the resume script
    chart_.on<CondFailed>(resumeScript).to(waitStopScript);
    chart_.on<MSSStop>(resumeScript).to(waitStopScript);
    chart_.on<ResultSoftStop>(resumeScript).to(waitStopScript);
    chart_.on<Stop>(resumeScript).to(waitStopScript);
    // Unlike a failed start script, a failed resume script does not prevent the run.
    chart_.on<ScriptFailed>(resumeScript).to(run);
    chart_.on<ScriptOk>(resumeScript).to(run);
    chart_.on<SoftStop>(resumeScript).to(waitScriptSoft);
    chart_.on<CondOk>(resumeScript);
    chart_.on<ScriptFailed>(waitStopScript).to(scriptStopped);
    chart_.on<ScriptOk>(waitStopScript).to(scriptStopped);
    chart_.on<ScriptFailed>(waitScriptSoft).to(soft);
    chart_.on<ScriptOk>(waitScriptSoft).to(soft);
    chart_.on<ResultSoftStop>(waitScriptSoft).to(scriptStopped);

    createObservers();
    loadStartScript();
    loadResumeScript();
    // Requires a worker thread: null and the main thread are refused.
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    setRootState(chart_.getRoot());
    // Sent ahead of startBehavior so that the initial result precedes the 0 from active. The
    // constructor calls this class's version, not that of a derived class.
    sendInitialMSSResult();
    startBehavior();
}

CUpperShaftControlEMC::~CUpperShaftControlEMC() = default;

void CUpperShaftControlEMC::stopAtTop(bool softStop) {
    // Set before the event, because the reaction to a soft stop reads the stop window when it
    // sends its move. The setting stays for the finishing move as well.
    setStopWindow(kEmcNeedleStopTop);
    if (softStop)
        dispatchNow<toSoftStop_CUpperShaftControlEMC_Event>();
    else
        toStop();
}

void CUpperShaftControlEMC::resume() {
    // Comes before the event, so the start is enabled even when the chart has no reaction to a
    // resume in its current state.
    enableStart();
    dispatchNow<toResumeSoftStop_CUpperShaftControlEMC_Event>();
}

uint32_t CUpperShaftControlEMC::getMaxSpeed() {
    uint32_t speed = static_cast<uint32_t>(kNoSpeedLimit);
    bool known = false;
    // Takes the smallest of the limits published so far and skips the others. With 800 and 600
    // published and the third unknown, the result is 600; a published 0 counts and gives 0.
    for (int32_t id : {kEbySpeedLimitId, kTqxSpeedLimitId, kPresserFootSpeedMaxId}) {
        uint32_t limit = 0;
        if (!lastPublished(id, limit)) continue;
        speed = std::min(speed, limit);
        known = true;
    }
    // At least one limit must have been published before the speed is asked for, which also holds
    // for getMSSSpeed.
    TQX_CHECK(known);
    return speed;
}

uint32_t CUpperShaftControlEMC::getMSSSpeed() {
    const uint32_t ceiling = getMaxSpeed();
    // When the minimum lies above the ceiling, no speed satisfies both, and the ceiling wins:
    // minimum 100 and ceiling 80 give 80. If they are equal, the base class decides.
    if (getMinMSSSpeed() > ceiling) return ceiling;
    return CUpperShaftControl::getMSSSpeed();
}

void CUpperShaftControlEMC::onMsgUMSDisableStart(const UMSI::CMsgUMSDisableStart& message) {
    if (message.getSet())
        dispatchNow<toRecDisableStart_CUpperShaftControlEMC_Event>();
    else
        dispatchNow<toRecEnableStart_CUpperShaftControlEMC_Event>();
}

void CUpperShaftControlEMC::toChangeMaxSpeed() { dispatchNow<toChangeMaxSpeed_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toConditionsFailed() { dispatchNow<toConditionsFailed_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toConditionsOk() { dispatchNow<toConditionsOk_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toDisableStart() { dispatchNow<toDisableStart_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toEnableStart() { dispatchNow<toEnableStart_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toMSSAbort() { dispatchNow<toMSSAbort_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toMSSChange() { dispatchNow<toMSSChange_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toMSSStart() { dispatchNow<toMSSStart_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toMSSStop() { dispatchNow<toMSSStop_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toScriptFailed() {
    // Cleared before the event is dispatched, because the exit of runScript reads the flag and
    // would otherwise abort a script that has already ended. toScriptOk keeps the same order.
    startScriptRunning_ = false;
    dispatchNow<toScriptFailed_CUpperShaftControlEMC_Event>();
}
void CUpperShaftControlEMC::toScriptOk() {
    startScriptRunning_ = false;
    dispatchNow<toScriptOk_CUpperShaftControlEMC_Event>();
}
void CUpperShaftControlEMC::toStop() { dispatchNow<toStop_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toUMSResultSoftStop() { dispatchNow<toUMSResultSoftStop_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toUMSResultStart() { dispatchNow<toUMSResultStart_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::toUMSResultStop() { dispatchNow<toUMSResultStop_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::onSubModeEntered() { dispatchNow<toEnterSubmode_CUpperShaftControlEMC_Event>(); }
void CUpperShaftControlEMC::onSubModeLeft() { dispatchNow<toLeaveSubmode_CUpperShaftControlEMC_Event>(); }

void CUpperShaftControlEMC::showStopLEDs() {
    // Reads the current flag on entry to stop; changes that arrive later come as events and switch
    // the LEDs there.
    if (UMSI::CMsgUMSDisableStart::isStartDisabled())
        showIdleLEDs();
    else
        showLED5Only();
}

void CUpperShaftControlEMC::backToStop() {
    sendMSSResult(0);
    releaseRunCondition();
}

void CUpperShaftControlEMC::borrowAndCheck(const char* name) {
    setStartCondition(name);
    checkStartCondition();
}

void CUpperShaftControlEMC::moveSoftStop() {
    // Stored as well as sent, so that moveFinishSoftStop continues at the speed of the soft stop
    // and not at the earlier sewing speed.
    setCommandedSpeed(getPosSpeed());
    sendMove(getStopWindow(), 1, 0, getPosSpeed(), true);
}

void CUpperShaftControlEMC::moveFinishSoftStop() { sendMove(getStopWindow(), 1, 0, getCommandedSpeed()); }

// Goes to the top window whatever stop window is set. moveStopAfterScript differs from it in the
// third argument alone.
void CUpperShaftControlEMC::moveStopAtTop() { sendMove(kEmcNeedleStopTop, 1, 1, getCommandedSpeed(), false, false); }

void CUpperShaftControlEMC::moveStopAfterScript() {
    sendMove(kEmcNeedleStopTop, 1, 0, getCommandedSpeed(), false, false);
}

}  // namespace USC
