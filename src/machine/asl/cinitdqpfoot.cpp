/*
 * Runs the start-up of a foot as a statechart in which each step queues a command on the runner
 * and waits for the event its answer brings. execute() asks the first version while the chart is
 * still idle; the commandDone for it enters the running states. The sub-commands answer through
 * the IDQPFootCB methods, which post events, so the chart alone decides what comes next. A run
 * that reaches a result or a failure goes back to the idle parent, tells the requester and calls
 * finish(), after which execute() can begin another.
 */
#include "asl/cinitdqpfoot.h"

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/ccommandrunner.h"
#include "asl/cdownload.h"
#include "asl/cdqpversions.h"
#include "asl/cgetmode.h"
#include "asl/cgetresolutionx.h"
#include "asl/cgetresolutiony.h"
#include "asl/cgetversion.h"
#include "asl/cstartapplication.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"

namespace ASL {

CInitDqpFoot::CInitDqpFoot(CDQPReader* reader, CDQPWriter* writer, OMThread* thread)
    : OMReactive(thread), CDqpCommand(reader, writer) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CInitDqpFoot;
    auto working = chart_.orState("working");
    auto idleParent = chart_.orState("initDqpFootIdle", working).entry(traced("initDqpFootIdle"));
    auto idleState = chart_.leaf("idle", idleParent).tag(idle);
    auto failed = chart_.leaf("sendingCommandFailed", idleParent).tag(sendingCommandFailed).entry(&C::reportFailure);
    auto running = chart_.orState("initRunning", working);
    auto bootloader = chart_.leaf("gettingBootloaderVersion", running).tag(gettingBootloaderVersion).entry([](C& o) {
        o.requestVersion("getBootloaderVersion", 'B');
    });
    auto hardware = chart_.leaf("gettingHardwareVersion", running).tag(gettingHardwareVersion).entry([](C& o) {
        o.requestVersion("getHardwareVersion", 'H');
    });
    auto mode = chart_.leaf("gettingMode", running).tag(gettingMode).entry([](C& o) { o.run(o.mode_); });
    auto starting = chart_.leaf("startingApplication", running).tag(startingApplication).entry([](C& o) {
        trace(TCSI::TL_INFO, "startingApplication");
        o.run(o.startApplication_);
    });
    auto resolutionX =
        chart_.leaf("gettingResolutionX", running).tag(gettingResolutionX).entry(traced("gettingResolutionX"));
    auto resolutionY =
        chart_.leaf("gettingResolutionY", running).tag(gettingResolutionY).entry(traced("gettingResolutionY"));
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);

    chart_.on<evASLDoPrepareTerminate>(running).to(idleState);
    chart_.on<evASLDoPrepareTerminate>(working).to(prepared);
    // The answer to the application version that execute() asked for arrives here, in idle or
    // after an earlier failure, and starts the run.
    chart_.on<evASLCommandDone>(idleParent).to(running);
    chart_.on<evASLCommandFailed>(idleParent).to(failed);
    // No answer to the very first query clears the recorded versions, whereas a refusal keeps
    // them.
    chart_.on<evASLCommandTimeout>(idleParent).action(&C::resetVersions).to(failed);
    chart_.on<evASLCommandDone>(bootloader).to(hardware);
    // Decided only after the hardware answer, when the application, boot-loader and hardware
    // versions have all been asked. If no download is necessary, the unguarded transition below
    // goes on to the mode query.
    chart_.on<evASLCommandDone>(hardware)
        .guard([](C& o) { return o.download_->isDownloadNecessary(); })
        .action([](C& o) { o.downloadIsNecessary(); })
        .to(idleState);
    chart_.on<evASLCommandDone>(hardware).to(mode);
    // Mode 'a' leads straight to the resolutions, 'p' to the start of the application. The
    // resolution commands are queued by the transition actions; the entries of their states only
    // trace.
    chart_.on<evASLModeIs>(mode)
        .guard([](C&, evASLModeIs& e) { return e.mode == 'a'; })
        .action([](C& o) {
            o.resolutionX_->reset();
            o.run(o.resolutionX_);
        })
        .to(resolutionX);
    // A transition's action runs before the entry of its target, so the version query is queued
    // ahead of the start command.
    chart_.on<evASLModeIs>(mode)
        .guard([](C&, evASLModeIs& e) { return e.mode == 'p'; })
        .action([](C& o) { o.requestVersion("gettingApplicationVersion", 'E'); })
        .to(starting);
    // The mode is asked again instead of being assumed, so the resolutions are read only after an
    // answer of 'a'.
    chart_.on<evASLCommandDone>(starting).to(mode);
    chart_.on<evASLResolutionIs>(resolutionX)
        .action([](C& o) {
            o.resolutionY_->reset();
            o.run(o.resolutionY_);
        })
        .to(resolutionY);
    chart_.on<evASLResolutionIs>(resolutionY).action([](C& o) { o.applicationStarted(); }).to(idleState);
    // These transitions on the inner states take precedence over the general ones of running
    // below. Only here does a failure set the flag behind isResolutionRequestFailed(), and only
    // here does a timeout within the run clear the versions.
    for (const auto& resolution : {resolutionX, resolutionY}) {
        chart_.on<evASLCommandFailed>(resolution).action([](C& o) { o.resolutionRequestFailed_ = true; }).to(failed);
        chart_.on<evASLCommandTimeout>(resolution).action(&C::resetVersions).to(failed);
    }
    chart_.on<evASLCommandFailed>(running).to(failed);
    chart_.on<evASLCommandTimeout>(running).to(failed);
    setRootState(chart_.getRoot());
}

// chart_ is a member and is destroyed before the OMReactive base, so the base has to let go of the
// root state first.
CInitDqpFoot::~CInitDqpFoot() { setRootState(nullptr); }

void CInitDqpFoot::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

void CInitDqpFoot::prepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

// The flag is cleared first so that it speaks of this run only, and the callback is taken before
// the first command is queued, since an answer may lead to a report.
void CInitDqpFoot::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    resolutionRequestFailed_ = false;
    take(callback, executor);
    requestVersion("gettingApplicationVersion", 'E');
}

void CInitDqpFoot::run(CDqpCommand* command) { runner_->addToCmdList(command, this); }

// The kind is class-wide and read only when the command executes, so it is set before queuing;
// another request made before this one has executed would change what it asks.
void CInitDqpFoot::requestVersion(const char* text, char kind) {
    CGetVersion::setVersionKind(kind);
    trace(TCSI::TL_INFO, text);
    run(version_);
}

void CInitDqpFoot::resetVersions() { versions_->reset(); }

void CInitDqpFoot::reportFailure() {
    trace(TCSI::TL_INFO, "DQP-Command execution command CInitDqpFoot failed.");
    callback_->commandFailed();
    finish();
    trace(TCSI::TL_INFO, "CInitDqpFoot: sendingCommandFailed");
}

// Called by the chart itself at the end of a run, to hand the result on to the requester;
// downloadIsNecessary() works the same way.
void CInitDqpFoot::applicationStarted() {
    trace(TCSI::TL_INFO, "applicationStarted");
    callback_->applicationStarted();
    finish();
}

void CInitDqpFoot::downloadIsNecessary() {
    trace(TCSI::TL_INFO, "downloadIsNecessary");
    callback_->downloadIsNecessary();
    finish();
}

// Like the other answers below, this only posts an event: the chart handles it on its own thread,
// after the events posted earlier.
void CInitDqpFoot::commandDone() { post(new evASLCommandDone()); }

void CInitDqpFoot::commandFailed() { post(new evASLCommandFailed()); }

void CInitDqpFoot::commandTimeout() { post(new evASLCommandTimeout()); }

void CInitDqpFoot::modeIs(char mode) { post(new evASLModeIs(mode)); }

void CInitDqpFoot::pageSizeIs(uint8_t) { TQX_FATAL(); }

void CInitDqpFoot::resolutionIs(float resolution) { post(new evASLResolutionIs(resolution)); }

}  // namespace ASL
