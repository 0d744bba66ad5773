/*
 * Runs a chain of identity queries as a state machine: three versions, then after a pause the
 * chassis number, serial number and production date. execute() queues the first query with this
 * object as its callback; each callback becomes a posted event, and the transition it triggers
 * queues the next query. The chain ends in reportDone() or reportFailure(), which answer the outer
 * callback. The runner and the single commands must be set before execute().
 */
#include "asl/cgetserviceinfo.h"

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/ccommandrunner.h"
#include "asl/cgetchassisnumber.h"
#include "asl/cgetproductiondate.h"
#include "asl/cgetserialnumber.h"
#include "asl/cgetversion.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"

namespace ASL {

CGetServiceInfo::CGetServiceInfo(CDQPReader* reader, CDQPWriter* writer, OMThread* thread)
    : OMReactive(thread), CDqpCommand(reader, writer) {
    // The chart must run on a thread other than the main thread, and null is refused too.
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CGetServiceInfo;
    auto working = chart_.orState("working");
    auto versionsIdle = chart_.orState("versionsIdle", working).entry(traced("versionsIdle"));
    auto idleState = chart_.leaf("idle", versionsIdle).tag(idle);
    // Lies inside versionsIdle and so shares its transitions: after a failure, a new execute() can
    // start the chain again from here.
    auto failed = chart_.leaf("sendingCommandFailed", versionsIdle).tag(sendingCommandFailed).entry(&C::reportFailure);
    auto versions = chart_.orState("gettingVersions", working).entry(traced("gettingVersions"));
    auto application =
        chart_.leaf("gettingApplicationVersion", versions).tag(gettingApplicationVersion).entry([](C& o) {
            o.requestVersion("gettingApplicationVersion", 'E');
        });
    auto hardware = chart_.leaf("gettingHardwareVersion", versions).tag(gettingHardwareVersion);
    auto versionsDone = chart_.leaf("V_DONEHelperState", versions).tag(helper);
    auto numbers = chart_.orState("gettingNumbers", working).entry(traced("gettingNumbers"));
    // The timer runs only while this state is active; the exit action stops it on every way out,
    // termination included.
    auto pauseState =
        chart_.leaf("pause", numbers).tag(pause).entry([](C& o) { o.startPeriodic(50); }).exit([](C& o) { o.stop(); });
    // Named after another request than the one awaited in them.
    auto serial = chart_.leaf("gettingSerialNumber", numbers).tag(gettingSerialNumber);
    auto chassis = chart_.leaf("gettingChassisNumber", numbers).tag(gettingChassisNumber);
    auto date = chart_.leaf("gettingProductionDate", numbers).tag(gettingProductionDate);
    auto numbersDone = chart_.leaf("N_DONEHelperState", numbers).tag(helper);
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);

    // Builds a passing state that moves on to the failure state by completion, without an event,
    // so each failed or timed out query ends in one reportFailure().
    const auto failedHelper = [&](const char* name, const auto& parent) {
        auto state = chart_.leaf(name, parent).tag(helper);
        chart_.completion(state).to(failed);
        return state;
    };
    auto vFailed = failedHelper("V_FAILEDHelperState", versions);
    auto vFailed1 = failedHelper("gettingVersions_V_FAILEDHelperState", versions);
    auto vFailed2 = failedHelper("gettingVersions_gettingVersions_V_FAILEDHelperState", versions);
    auto vFailed3 = failedHelper("gettingVersions_gettingVersions_gettingVersions_V_FAILEDHelperState", versions);
    auto nFailed = failedHelper("N_FAILEDHelperState", numbers);
    auto nFailed1 = failedHelper("gettingNumbers_N_FAILEDHelperState", numbers);
    auto nFailed2 = failedHelper("gettingNumbers_gettingNumbers_N_FAILEDHelperState", numbers);
    auto nFailed3 = failedHelper("gettingNumbers_gettingNumbers_gettingNumbers_N_FAILEDHelperState", numbers);
    auto nFailed4 =
        failedHelper("gettingNumbers_gettingNumbers_gettingNumbers_gettingNumbers_N_FAILEDHelperState", numbers);
    auto nFailed5 = failedHelper(
        "gettingNumbers_gettingNumbers_gettingNumbers_gettingNumbers_gettingNumbers_N_FAILEDHelperState", numbers);

    // Declared on the outer state, so it applies during any query as well as in idle. The target
    // has no way out, and late answers or timer ticks change nothing there.
    chart_.on<evASLDoPrepareTerminate>(working).to(prepared);
    // In idle this event is the answer to the bootloader query, which execute() queues without
    // leaving the state.
    chart_.on<evASLCommandDone>(versionsIdle).to(versions);
    chart_.on<evASLCommandFailed>(versionsIdle).to(failed);
    chart_.on<evASLCommandTimeout>(versionsIdle).to(failed);
    // The request is queued by the transition, as the target state has no entry action; the number
    // queries below work the same way.
    chart_.on<evASLCommandDone>(application)
        .action([](C& o) { o.requestVersion("gettingHardwareVersion", 'H'); })
        .to(hardware);
    chart_.on<evASLCommandFailed>(application).to(vFailed);
    chart_.on<evASLCommandTimeout>(application).to(vFailed1);
    chart_.on<evASLCommandDone>(hardware).to(versionsDone);
    chart_.on<evASLCommandFailed>(hardware).to(vFailed2);
    chart_.on<evASLCommandTimeout>(hardware).to(vFailed3);
    chart_.completion(versionsDone).to(numbers);
    chart_.on<evASLTimeElapsed>(pauseState)
        .action([](C& o) { o.request("gettingChassisNumber", o.chassisNumber_); })
        .to(serial);
    // The answer awaited here is the chassis number, and the serial number is requested only now.
    // The next state in turn awaits the serial number.
    chart_.on<evASLCommandDone>(serial)
        .action([](C& o) { o.request("gettingSerialNumber", o.serialNumber_); })
        .to(chassis);
    chart_.on<evASLCommandFailed>(serial).to(nFailed);
    chart_.on<evASLCommandTimeout>(serial).to(nFailed1);
    chart_.on<evASLCommandDone>(chassis)
        .action([](C& o) { o.request("gettingProductionDate", o.productionDate_); })
        .to(date);
    chart_.on<evASLCommandFailed>(chassis).to(nFailed2);
    chart_.on<evASLCommandTimeout>(chassis).to(nFailed3);
    // The outer callback is answered during the transition; the completion below then returns to
    // idle, ready for another execute().
    chart_.on<evASLCommandDone>(date).action(&C::reportDone).to(numbersDone);
    chart_.on<evASLCommandFailed>(date).to(nFailed4);
    chart_.on<evASLCommandTimeout>(date).to(nFailed5);
    chart_.completion(numbersDone).to(versionsIdle);
    (void)idleState;
    // Handed over last, when all states and transitions exist.
    setRootState(chart_.getRoot());
}

// Detaches the chart first, because members are destroyed before the base class that refers to it.
CGetServiceInfo::~CGetServiceInfo() { setRootState(nullptr); }

// Only a failed start is confirmed here; success leaves the token untouched.
void CGetServiceInfo::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CGetServiceInfo::prepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

void CGetServiceInfo::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    take(callback, executor);
    requestVersion("gettingBootloaderVersion", 'B');
}

void CGetServiceInfo::requestVersion(const char* text, char kind) {
    trace(TCSI::TL_INFO, text);
    // The kind is set on the class, not on the command object, so it must be set before queueing,
    // and version queries have to run one at a time.
    CGetVersion::setVersionKind(kind);
    runner_->addToCmdList(version_, this);
}

void CGetServiceInfo::request(const char* text, CDqpCommand* command) {
    trace(TCSI::TL_INFO, text);
    runner_->addToCmdList(command, this);
}

void CGetServiceInfo::reportDone() {
    trace(TCSI::TL_INFO, "sendCommandDone");
    callback_->commandDone();
    finish();
}

void CGetServiceInfo::reportFailure() {
    trace(TCSI::TL_ERROR, "DQP-Command execution command CGetServiceInfo failed.");
    callback_->commandFailed();
    finish();
}

// The callbacks only post, so the next query is queued by the chart on its own thread and not from
// within the command that is just reporting.
void CGetServiceInfo::commandDone() { post(new evASLCommandDone()); }

void CGetServiceInfo::commandFailed() { post(new evASLCommandFailed()); }

void CGetServiceInfo::commandTimeout() { post(new evASLCommandTimeout()); }

// None of the chained queries asks for a page size, so a call here is treated as a fatal program
// error.
void CGetServiceInfo::pageSizeIs(uint8_t) { TQX_FATAL(); }

// Only the pause state reacts to this event; a tick that arrives later has no effect.
void CGetServiceInfo::onMsgTimer(const MSGI::CMsgTimer&) { post(new evASLTimeElapsed()); }

}  // namespace ASL
