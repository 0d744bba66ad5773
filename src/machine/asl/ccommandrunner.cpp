/*
 * Runs commands for the foot one after another, from a ring of waiting commands, on a statechart.
 * addToCmdList only posts an event; the idle state takes the next command from the ring and starts
 * it, and the executing state waits for that command's report. Failure and timeout run the same
 * command again, success leads back to idle and so to the next one, and cancelling abandons the
 * running command together with the waiting ones. Each start gets an execution number, by which
 * late reports are recognised and dropped.
 */
#include "asl/ccommandrunner.h"

#include "asl/aslevents.h"
#include "asl/asltrace.h"
#include "asl/cdqpcommand.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"

namespace ASL {

CCommandRunner::CCommandRunner(OMThread* thread) : OMReactive(thread) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    using C = CCommandRunner;
    auto working = chart_.orState("working").entry(&C::clear);
    auto idleState = chart_.leaf("idle", working).tag(idle).entry(&C::startNext);
    auto executingState = chart_.leaf("executing", working).tag(executing);
    auto prepared = chart_.leaf("terminationPrepared").tag(terminationPrepared);
    chart_.on<evASLDoPrepareTerminate>(working).to(prepared);
    // This event does not enter idle anew, so startNext must be called here; in executing, adding
    // is enough because the return to idle calls it.
    chart_.on<evASLAddToCmdList>(idleState).action([](C& o, evASLAddToCmdList& e) {
        o.add(e.command, e.callback);
        o.startNext();
    });
    chart_.on<evASLExecuteCommand>(idleState)
        .action([](C& o, evASLExecuteCommand& e) {
            o.executePending_ = false;
            e.command->clearCounts();
            o.current_ = ++o.executions_;
            // In current_, 0 means that no command runs, so a counter that wraps to 0 is stepped
            // on to 1.
            if (o.current_ == 0) o.current_ = ++o.executions_;
            e.command->setExecution(o.current_);
            o.onLine_ = e.command;
            o.run(e.command, e.callback);
        })
        .to(executingState);
    chart_.on<evASLAddToCmdList>(executingState).action([](C& o, evASLAddToCmdList& e) {
        o.add(e.command, e.callback);
    });
    // The repeat keeps the execution number, so the command's next report still matches, and it
    // does not clear the command's counts as a fresh start does.
    chart_.on<evASLOnCommandFailed>(executingState).action([](C& o, evASLOnCommandFailed& e) {
        o.run(e.command, e.callback);
    });
    chart_.on<evASLOnCommandTimeout>(executingState).action([](C& o, evASLOnCommandTimeout& e) {
        o.run(e.command, e.callback);
    });
    chart_.on<evASLOnCommandExecuted>(executingState)
        .action([](C& o) {
            o.current_ = 0;
            o.onLine_ = nullptr;
        })
        .to(idleState);
    chart_.on<evASLOnCommandCancelled>(executingState).action(&C::clear).to(idleState);
    setRootState(chart_.getRoot());
}

CCommandRunner::~CCommandRunner() { setRootState(nullptr); }

void CCommandRunner::addToCmdList(CDqpCommand* command, IDQPFootCB* callback) {
    post(new evASLAddToCmdList(command, callback));
}

void CCommandRunner::deleteLastCommands() {
    trace(TCSI::TL_INFO, "deleteLastCommands");
    post(new evASLOnCommandCancelled());
}

void CCommandRunner::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) { post(new evASLDoPrepareTerminate(token)); }

void CCommandRunner::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

// With current_ at 7, a report from a command numbered 7 passes and one numbered 0 or 6 is
// dropped; with current_ at 0 every report is dropped.
bool CCommandRunner::isCurrent(const CDqpCommand* command) const {
    if (current_ != 0 && command->getExecution() == current_) return true;
    trace(TCSI::TL_INFO, "late report of an abandoned DQP command dropped");
    return false;
}

void CCommandRunner::onCommandExecuted(CDqpCommand* command) {
    if (isCurrent(command)) post(new evASLOnCommandExecuted());
}

void CCommandRunner::onCommandFailed(CDqpCommand* command, IDQPFootCB* callback) {
    if (isCurrent(command)) post(new evASLOnCommandFailed(command, callback));
}

void CCommandRunner::onCommandTimeout(CDqpCommand* command, IDQPFootCB* callback) {
    if (isCurrent(command)) post(new evASLOnCommandTimeout(command, callback));
}

void CCommandRunner::add(CDqpCommand* command, IDQPFootCB* callback) {
    // An occupied slot at the write position means the ring is full; the callback is not told of
    // the dropped command.
    if (commands_[writeIndex_] != nullptr) return;  // full: dropped
    commands_[writeIndex_] = command;
    callbacks_[writeIndex_] = callback;
    writeIndex_ = static_cast<uint16_t>((writeIndex_ + 1) % kSlots);
}

void CCommandRunner::startNext() {
    // When two commands are added in idle, the first is posted for execution and sets the flag;
    // the second then stays in the ring until idle is entered again, so two never run at once.
    if (executePending_ || commands_[readIndex_] == nullptr) return;
    post(new evASLExecuteCommand(commands_[readIndex_], callbacks_[readIndex_]));
    commands_[readIndex_] = nullptr;
    callbacks_[readIndex_] = nullptr;
    readIndex_ = static_cast<uint16_t>((readIndex_ + 1) % kSlots);
    executePending_ = true;
}

void CCommandRunner::clear() {
    for (uint16_t i = 0; i < kSlots; ++i) {
        commands_[i] = nullptr;
        callbacks_[i] = nullptr;
    }
    writeIndex_ = 0;
    readIndex_ = 0;
    executePending_ = false;
    current_ = 0;
    // The command on the line is abandoned: whatever it still gets is dropped.
    if (onLine_ != nullptr) onLine_->setExecution(0);
    onLine_ = nullptr;
}

void CCommandRunner::run(CDqpCommand* command, IDQPFootCB* callback) { command->execute(callback, this); }

}  // namespace ASL
