#include "uhd/csteppercmdrunner.h"

#include <algorithm>
#include <string>

#include "fatal/assertionfailed.h"
#include "framework/omosfactory.h"
#include "ossi/iosservicemgr.h"
#include "tcsi/cpackagetrace.h"
#include "thm/cthreadmgr.h"
#include "uhd/uhdevents.h"
#include "uhd/uhdtrace.h"

namespace UHD {

namespace {

inline TCSI::CPackageTrace positionTrace{" StepperPos", TCSI::TL_WARNING};

std::string callingThreadName() {
    THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
    return threads != nullptr ? threads->getThreadName(OMOSFactory::instance()->getCurrentThreadId()) : "???";
}

}  // namespace

CStepperCmdRunner::CStepperCmdRunner(OMThread* thread) : OMReactive(thread), chart_(this, "CStepperCmdRunner") {
    TQX_CHECK(thread != nullptr);
    position_ =
        std::make_unique<TCSI::CObservableLong>((callingThreadName() + "-Pos").c_str(), positionTrace.source(), 0);

    using C = CStepperCmdRunner;
    auto idleState = chart_.leaf("idle").tag(idle);
    auto running = chart_.orState("running");
    auto preparedState = chart_.leaf("prepared", running).tag(prepared).entry([](C& o) {
        if (!o.queue_.empty()) o.checkPending();
    });
    auto pendingState = chart_.leaf("pendingPrepares", running).tag(pendingPrepares);
    auto executingState = chart_.leaf("executing", running).tag(executing);
    auto abortState = chart_.leaf("abortPending", running).tag(abortPending);

    chart_.on<evStepperCmdPrepared>(idleState).action([](C& o) { o.current_->onPrepared(true); }).to(preparedState);
    chart_.on<evStepperCmdFailed>(idleState).action(&C::fail);
    chart_.on<evStepperCmdFailed>(running).action(&C::fail).to(idleState);
    chart_.on<evStepperCmdCheckPendingCmd>(preparedState)
        .guard(&C::absorbIntoCurrent)
        .action([](C& o) {
            o.current_->onPrepared(false);
            o.current_->prepare();
        })
        .to(pendingState);
    chart_.on<evStepperCmdTriggered>(preparedState).action(&C::startMotion).to(executingState);
    chart_.on<evStepperCmdAbort>(preparedState).action(&C::discardCurrent).to(idleState);
    chart_.on<evStepperCmdPrepared>(pendingState).action([](C& o) { o.current_->onPrepared(true); }).to(preparedState);
    chart_.on<evStepperCmdAbort>(pendingState).to(abortState);
    chart_.on<evStepperCmdDone>(executingState).action(&C::complete).to(idleState);
    chart_.on<evStepperCmdPrepared>(abortState).action(&C::discardCurrent).to(idleState);
    setRootState(chart_.getRoot());
    startBehavior();
}

CStepperCmdRunner::~CStepperCmdRunner() {
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    setRootState(nullptr);
    for (IStepperCmd* command : queue_) delete command;
    queue_.clear();
    // The handler goes with its runner at the end of the run: a current
    // command's trigger forgets it before it is deleted.
    if (current_ != nullptr) {
        current_->onFinished();
        delete current_;
    }
}

int CStepperCmdRunner::takeEvent(IExfEvent* event) {
    if (event->isTypeOf(evStepperCmdAbort_id)) abortWaiting_ = false;
    if (event->isTypeOf(evStepperCmdCheckPendingCmd_id)) checkWaiting_ = false;
    return OMReactive::takeEvent(event);
}

bool CStepperCmdRunner::sendOrRelease(IExfEvent* event) {
    if (send(event)) return true;
    event->release();
    return false;
}

void CStepperCmdRunner::checkPending() {
    if (!checkWaiting_) checkWaiting_ = sendOrRelease(new evStepperCmdCheckPendingCmd());
}

int32_t CStepperCmdRunner::usSinceStart() const {
    int64_t now = 0;
    OSSI::getTimeStamp(now);
    // Kept within the 32-bit ends: a stamp long past (or none yet) gives a time beyond them.
    const double us = OSSI::getElapsedTime(startStamp_, now);
    if (us >= 2147483647.0) return INT32_MAX;
    if (us <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(us);
}

uint32_t CStepperCmdRunner::timeoutMs(int32_t calculatedUs) {
    int32_t ms = calculatedUs / 1000;
    if (ms < 10) ms = 3000;
    // The message timer takes at most 0xFFFF ms.
    return static_cast<uint32_t>(std::min(ms + 200, 0xFFFF));
}

void CStepperCmdRunner::execute(IStepperCmd* command) {
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
        IStepperCmd* queued = *it;
        if (queued == current_ || !queued->isAbsorbable()) continue;
        if (queued->absorb(command)) {
            delete command;
            return;
        }
    }
    if (current_ == nullptr) {
        current_ = command;
        prepareCurrent();
        return;
    }
    queue_.push_back(command);
    checkPending();
}

void CStepperCmdRunner::abortAll() {
    for (IStepperCmd* command : queue_) delete command;
    queue_.clear();
    // A waiting abort drops whatever command is current when it is taken, as this one would.
    if (!abortWaiting_) abortWaiting_ = sendOrRelease(new evStepperCmdAbort());
}

bool CStepperCmdRunner::absorbIntoCurrent() {
    if (current_ == nullptr || !current_->isAbsorbable()) return false;
    bool absorbed = false;
    for (auto it = queue_.begin(); it != queue_.end();) {
        TQX_CHECK(*it != current_);
        if (current_->absorb(*it)) {
            delete *it;
            queue_.erase(it);
            absorbed = true;
            it = queue_.begin();
        } else {
            ++it;
        }
    }
    return absorbed;
}

void CStepperCmdRunner::prepareCurrent() {
    current_->setCB(this);
    current_->prepare();
}

void CStepperCmdRunner::startMotion() {
    interruptPending_ = true;
    calculated_ = current_->calculateMotionTimeUs();
    OSSI::getTimeStamp(startStamp_);
    startSingleShot(timeoutMs(calculated_));
    current_->execute();
}

void CStepperCmdRunner::complete() {
    const int32_t elapsed = usSinceStart();
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "Stepper needed " << elapsed << " us (Calculated: " << calculated_
           << " us, Interrupt: " << interruptTime_.load() << " us)";
    }
    TQX_CHECK(current_ != nullptr);
    current_->onFinished();
    position_->setValue(current_->getTargetPosition());
    if (callback_ != nullptr) callback_->onStepperCmdDone(current_);
    delete current_;
    current_ = nullptr;
    startNext();
}

void CStepperCmdRunner::fail() {
    const int32_t elapsed = usSinceStart();
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
        *w << "Stepper failed at " << elapsed << " us!";
    }
    if (current_ != nullptr) current_->onFinished();
    if (callback_ != nullptr) callback_->onStepperCmdFailed(current_);
    delete current_;
    current_ = nullptr;
    startNext();
}

void CStepperCmdRunner::discardCurrent() {
    if (current_ != nullptr) {
        current_->onFinished();
        delete current_;
        current_ = nullptr;
    }
    startNext();
}

void CStepperCmdRunner::startNext() {
    if (queue_.empty()) return;
    current_ = queue_.front();
    queue_.pop_front();
    prepareCurrent();
}

void CStepperCmdRunner::onDone() {
    sendOrRelease(new evStepperCmdDone());
    interruptTime_ = usSinceStart();
    interruptPending_ = false;
}

void CStepperCmdRunner::onFailed() {
    sendOrRelease(new evStepperCmdFailed());
    interruptTime_ = usSinceStart();
}

void CStepperCmdRunner::onPrepared() { sendOrRelease(new evStepperCmdPrepared()); }

void CStepperCmdRunner::onTriggered() { sendOrRelease(new evStepperCmdTriggered()); }

void CStepperCmdRunner::onMsgTimer(const MSGI::CMsgTimer&) {
    trace(TCSI::TL_ERROR, "Stepper Timeout! - Stepper still Moving");
    if (interruptPending_) trace(TCSI::TL_ERROR, "...Interrupt Pending!");
    if (auto writer = trace.writer(TCSI::TL_ERROR); BTI::ITypedWriter* w = writer.get()) {
        *w << "Stepper is moving since " << usSinceStart() << " us! (Calculated: " << calculated_ << " us)";
    }
    trace(TCSI::TL_ERROR, "Try to abort stepper!");
}

}  // namespace UHD
