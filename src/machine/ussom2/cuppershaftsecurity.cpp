/*
 * Decides when the main drive is released and clocks the hardware while that release is prepared
 * or granted. Two state charts share one thread: the security's chart reacts to inputs, drive
 * messages and timeouts, and starts or stops the mono-flop's chart. Poller reports enter through
 * onInputChange and drive messages through onMsgUSSSet, and both become chart events. The result
 * leaves as a state message, true on entering triggerState and false on leaving it.
 * resolveRelations and readConfiguration must come before initialize, which needs the contexts,
 * the outputs and the configured retrigger interval.
 */
#include "ussom2/cuppershaftsecurity.h"

#include "fatal/assertionfailed.h"
#include "exmi/ctqx_threadwatchdogdeadlinemissed.h"
#include "exmi/iexmmgr.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "twd/cthreadwatchdog.h"
#include "ussom2/cinputpollercontext.h"
#include "ussom2/ussom2events.h"
#include "ussom2/ussom2trace.h"

namespace USSOM2 {

namespace {
void info(const char* text) {
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, text);
}
}  // namespace

CUpperShaftSecurity::CUpperShaftSecurity(OMThread* thread) : TCSI::CObservableReactive("CUpperShaftSecurity") {
    TQX_CHECK(thread != nullptr);
    OMReactive::setThread(thread);
    using C = CUpperShaftSecurity;
    // The start: "Active" false, the pollers run.
    auto starting = chart_.leaf("start");
    auto inaktivState = chart_.leaf("inaktiv").tag(inaktiv);
    // The timeouts are given as functions because the chart is built before the configuration is
    // loaded; a plain value would freeze the default here.
    auto waitCTLState = chart_.leaf("waitCTL").tag(waitCTL).timeout([](C& o) { return o.timeWaitCtlMs_; });
    auto triggerState = chart_.orState("triggerState");
    auto activateState =
        chart_.leaf("activate", triggerState).tag(activate).timeout([](C& o) { return o.timeOutUSS_; });
    // No timeout: hold lasts until a deactivate message, the motor input going low or a thread
    // failure.
    auto holdState = chart_.leaf("hold", triggerState).tag(hold);
    auto waitRetriggerState =
        chart_.leaf("waitRetrigger", triggerState).tag(waitRetrigger).timeout([](C& o) { return o.waitRetriggerMs_; });
    // No transition leads out of this state, so a later key sense cannot arm the security again.
    auto threadFailedState = chart_.leaf("threadFailed").tag(threadFailed).entry([](C&) {
        trace(TCSI::TL_ERROR, "SW Failure - No Retrigger possible");
    });

    chart_.completion(starting)
        .action([](C& o) {
            o.CMsgUSSStateSender::send(false);
            TQX_CHECK(o.footControl_ && o.key_ && o.mainMotor_);
            o.footControl_->start();
            o.key_->start();
            o.mainMotor_->start();
        })
        .to(inaktivState);
    // The mono-flop starts now, but "Active" is not reported until the wait has ended and the
    // motor input has been read.
    chart_.on<toKeySense_CUpperShaftSecurity_Event>(inaktivState)
        .action([](C& o) { o.monoFlop_->toStartTrigger(); })
        .to(waitCTLState);
    chart_.on<toThreadFailed_CUpperShaftSecurity_Event>(inaktivState).to(threadFailedState);
    // The motor input counts by its level at the end of the wait. With the defaults, a key sense
    // at 0 ms has it read at 80 ms: nonzero reports true and enters triggerState, zero takes the
    // transition below back to inaktiv.
    chart_.onTimeout(waitCTLState)
        .guard([](C& o) { return o.mainMotor_->getLastValue() != 0; })
        .action([](C& o) { o.CMsgUSSStateSender::send(true); })
        .to(triggerState);
    // True has not been sent yet, so only the mono-flop needs stopping and no state message goes
    // out.
    chart_.onTimeout(waitCTLState).action([](C& o) { o.monoFlop_->toStopTrigger(); }).to(inaktivState);
    chart_.on<toThreadFailed_CUpperShaftSecurity_Event>(waitCTLState)
        .action([](C& o) { o.monoFlop_->toStopTrigger(); })
        .to(threadFailedState);
    // Declared on the parent state, so losing the motor input or a thread withdraws the release
    // from activate, hold and waitRetrigger alike.
    chart_.on<toMotorCtrlOff_CUpperShaftSecurity_Event>(triggerState).action(&C::fallBack).to(inaktivState);
    chart_.on<toThreadFailed_CUpperShaftSecurity_Event>(triggerState).action(&C::fallBack).to(threadFailedState);
    chart_.onTimeout(activateState).action(&C::fallBack).to(inaktivState);
    // The self-transition restarts the start window. With the default 2000 ms, entering at 80 ms
    // would end it at 2080 ms; another key sense at 1500 ms moves the end to 3500 ms.
    chart_.on<toKeySense_CUpperShaftSecurity_Event>(activateState).to(activateState);
    chart_.on<toActivateMsg_CUpperShaftSecurity_Event>(activateState).to(holdState);
    // "Active" stays true during the grace time. Within the default 500 ms an activate message
    // returns to hold, and a key sense opens a full start window again.
    chart_.on<toDeactivateMsg_CUpperShaftSecurity_Event>(holdState).to(waitRetriggerState);
    chart_.onTimeout(waitRetriggerState).action(&C::fallBack).to(inaktivState);
    chart_.on<toKeySense_CUpperShaftSecurity_Event>(waitRetriggerState).to(activateState);
    chart_.on<toActivateMsg_CUpperShaftSecurity_Event>(waitRetriggerState).to(holdState);
    setRootState(chart_.getRoot());
}

// The chart is a member and is destroyed before the reactive base, so the base must let go of its
// root first.
CUpperShaftSecurity::~CUpperShaftSecurity() { setRootState(nullptr); }

// Shared by the transitions out of triggerState: the release is withdrawn first, then the clocking
// ends.
void CUpperShaftSecurity::fallBack() {
    CMsgUSSStateSender::send(false);
    monoFlop_->toStopTrigger();
}

void CUpperShaftSecurity::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PollingRate", pollingRate_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeOutUSS", timeOutUSS_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeWaitCtlMs", timeWaitCtlMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitRetriggerMs", waitRetriggerMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeOutMonoFlopMs", timeOutMonoFlopMs_, SERI::kMayBeLeftOut);
}

void CUpperShaftSecurity::resolveRelations() {
    OMThread* thread = OMReactive::getThread();
    key_ = std::make_unique<CInputPollerContext>("diScActivationKey", thread, this);
    footControl_ = std::make_unique<CInputPollerContext>("diScActivationFootControl", thread, this);
    mainMotor_ = std::make_unique<CInputPollerContext>("diScActivationMainMotor", thread, this);
    monoFlop_ = std::make_unique<CTriggerMonoFlop>(thread);
    monoFlop_->resolveOutputs();
}

bool CUpperShaftSecurity::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // Fills the fields listed in describeAttributes. Without a persistence manager the defaults
    // from the class stay in force, and that also counts as success.
    if (persistence != nullptr) persistence->loadObject(*this);
    return true;
}

void CUpperShaftSecurity::initialize(SYMI::CConfirmationTokenPtr token) {
    footControl_->initialize(token);
    key_->initialize(token);
    mainMotor_->initialize(token);
    monoFlop_->initialize(token, timeOutMonoFlopMs_);
    // Started last: the chart's first transition starts the pollers, and their reports need
    // initialised contexts and a mono-flop that can take a start.
    if (!startBehavior()) token->confirmFailed();
}

void CUpperShaftSecurity::deinitialize(SYMI::CConfirmationTokenPtr token) {
    footControl_->deinitialize(token);
    key_->deinitialize(token);
    mainMotor_->deinitialize(token);
}

void CUpperShaftSecurity::onMsgUSSSet(const USSI::CMsgUSSSet& message) {
    if (message.getActivate()) {
        dispatchNow<toActivateMsg_CUpperShaftSecurity_Event>();
    } else {
        dispatchNow<toDeactivateMsg_CUpperShaftSecurity_Event>();
    }
}

void CUpperShaftSecurity::toThreadFailed() { dispatchNow<toThreadFailed_CUpperShaftSecurity_Event>(); }

void CUpperShaftSecurity::onInputChange(CInputPollerContext* context, uint32_t value) {
    const bool high = value != 0;
    if (context == footControl_.get()) {
        info(high ? "Input FootControlActive high" : "Input FootControlActive low");
    } else if (context == key_.get()) {
        info(high ? "Input KeySense high" : "Input KeySense low");
    } else if (context == mainMotor_.get()) {
        info(high ? "Input MotorStopControl high" : "Input MotorStopControl low");
        // The motor input has its own events and returns early; key and foot control share the key
        // sense and key release events below.
        if (high) {
            dispatchNow<toMotorCtrlOn_CUpperShaftSecurity_Event>();
        } else {
            dispatchNow<toMotorCtrlOff_CUpperShaftSecurity_Event>();
        }
        return;
    } else {
        TQX_FATAL();
    }
    if (high) {
        dispatchNow<toKeySense_CUpperShaftSecurity_Event>();
    } else {
        dispatchNow<toKeyRelease_CUpperShaftSecurity_Event>();
    }
}

CUpperShaftSecurity::CTriggerMonoFlop::CTriggerMonoFlop(OMThread* thread)
    : OMReactive(thread), watchDog_(std::make_unique<TWD::CThreadWatchDog>(thread)) {
    using C = CTriggerMonoFlop;
    auto starting = chart_.leaf("start");
    auto idleState =
        chart_.leaf("idle").tag(idle).entry([](C&) { info("stop Trigger"); }).exit([](C&) { info("start Trigger"); });
    auto ff1 = chart_.leaf("waitFFStart1").tag(waitFFStart1).timeout(5);
    auto ff2 = chart_.leaf("waitFFStart2").tag(waitFFStart2).timeout(5);
    // Entry pulses at once and then periodically. With the defaults, a start at 0 ms pulses the
    // mono-flop at 0, the flip-flop at 5 and the mono-flop again at 10, 30 and 50 ms.
    auto trigger = chart_.leaf("triggerMF")
                       .tag(triggerMF)
                       .entry([](C& o) {
                           o.pulse(o.monoflop_);
                           o.startPeriodic(o.retriggerMs_);
                       })
                       .exit([](C& o) { o.MSGI::CMsgTimer::CMsgTimerReceiver::stop(); });
    // Both clocks are driven low before idle, so that the first pulse begins with a rising edge.
    chart_.completion(starting)
        .action([](C& o) {
            if (o.monoflop_ != nullptr) o.monoflop_->setValue(0);
            if (o.flipflop_ != nullptr) o.flipflop_->setValue(0);
        })
        .to(idleState);
    chart_.on<toStartTrigger_CTriggerMonoFlop_Event>(idleState)
        .action([](C& o) {
            // The watchdog is checked only while the retrigger timer runs, so the deadlines are
            // renewed here before checking resumes.
            o.watchDog_->retriggerAll();
            o.pulse(o.monoflop_);
        })
        .to(ff1);
    chart_.onTimeout(ff1).action([](C& o) { o.pulse(o.flipflop_); }).to(ff2);
    chart_.onTimeout(ff2).to(trigger);
    chart_.on<toStopTrigger_CTriggerMonoFlop_Event>(trigger).to(idleState);
    setRootState(chart_.getRoot());
}

CUpperShaftSecurity::CTriggerMonoFlop::~CTriggerMonoFlop() {
    // The timer goes first, so that it no longer addresses an object being destroyed.
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    setRootState(nullptr);
}

void CUpperShaftSecurity::CTriggerMonoFlop::resolveOutputs() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    // Unlike the inputs, which may be absent, both points are checked before either is fetched.
    TQX_CHECK(points->existsIOPoint("doScFlipflopClock") && points->existsIOPoint("doScMonoflopClock"));
    flipflop_ = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doScFlipflopClock"));
    monoflop_ = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doScMonoflopClock"));
    TQX_CHECK(flipflop_ != nullptr && monoflop_ != nullptr);
}

void CUpperShaftSecurity::CTriggerMonoFlop::initialize(SYMI::CConfirmationTokenPtr token, uint32_t retriggerMs) {
    retriggerMs_ = retriggerMs;
    watchDog_->watchWorkingThreads(100, 0, token);
    // The chain ends at the first step that fails. The token is then marked failed, but the chart
    // is still started.
    const bool prepared =
        flipflop_->initialize() && flipflop_->start() && monoflop_->initialize() && monoflop_->start();
    if (!prepared) token->confirmFailed();
    if (!startBehavior()) token->confirmFailed();
}

void CUpperShaftSecurity::CTriggerMonoFlop::toStartTrigger() { dispatchNow<toStartTrigger_CTriggerMonoFlop_Event>(); }

void CUpperShaftSecurity::CTriggerMonoFlop::toStopTrigger() { dispatchNow<toStopTrigger_CTriggerMonoFlop_Event>(); }

void CUpperShaftSecurity::CTriggerMonoFlop::pulse(IOPI::IDigitalOutput* output) {
    // Repeated writes of 1 with no 0 between them make one longer pulse, not ten; the final 0
    // readies the output for the next edge.
    for (int32_t i = 0; i < pulseCount_; ++i) output->setValue(1);
    output->setValue(0);
}

// Each retrigger pulses the mono-flop clock and checks the next watched thread.
void CUpperShaftSecurity::CTriggerMonoFlop::onMsgTimer(const MSGI::CMsgTimer&) {
    pulse(monoflop_);
    // A missed deadline leaves triggerMF, whose exit stops this timer, before the exception is
    // raised.
    if (watchDog_->checkNext()) return;
    toStopTrigger();
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(
            new EXMI::CTQX_ThreadWatchdogDeadlineMissed("A Process has missed its deadline!", 1));
    }
}

}  // namespace USSOM2
