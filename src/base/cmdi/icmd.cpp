#include "cmdi/icmd.h"

#include <unordered_map>

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdievents.h"
#include "cmdi/cmditrace.h"
#include "cmdi/cvariabletoattributestreamer.h"
#include "cmdi/icmdcb.h"
#include "cmdi/icmdtracer.h"
#include "framework/omreactive.h"
#include "msgi/imessage.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "msgi/cmsgtimer.h"
#include "msgi/ctimercbmgr.h"
#include "msgi/msgithreads.h"
#include "seri/iinputstreamer.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

namespace {

// While commands are read, the bound attributes the reader met, each shared by
// every command that records it (a command and the commands around it).
struct BindingScope {
    int32_t depth = 0;
    std::unordered_map<SERI::ISimpleAttribute*, MMU::CGenericRcPtr<SERI::ISimpleAttribute>> shared;
};

thread_local BindingScope tBindings;

}  // namespace

// Runs the command's execution and its time-out on the session's thread.
class ICmd::CAsyncRunner : public OMReactive {
public:
    class CTimeout : public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        explicit CTimeout(CAsyncRunner* runner) : runner_(runner) {}
        // Stopped before this part is gone, as a tick may be running meanwhile.
        ~CTimeout() override { stop(); }
        void onMsgTimer(const MSGI::CMsgTimer&) override { runner_->onTimerExpired(); }

    private:
        CAsyncRunner* runner_;
    };

    CAsyncRunner(ICmd* command, OMThread* thread) : command_(command) {
        TQX_CHECK(command != nullptr);
        setThread(thread);
        using C = CAsyncRunner;
        auto running = chart_.leaf("running");
        // No execution and no second time-out while one is armed.
        auto checkTimeout = chart_.leaf("checkTimeout").entry([](C& o) { o.checking_.store(true); });
        chart_.on<evCMDIDoExecute>(running).action(&C::execute);
        chart_.on<evCMDIWaitForTimeout>(running)
            .guard([](C& o) { return o.command_->isRunning(); })
            .action(&C::startTimer)
            .to(checkTimeout);
        // Discarded.
        chart_.on<evCMDIWaitForTimeout>(running);
        chart_.on<evCMDICancelTimeout>(running).action([](C& o) { o.cancelWaiting_.taken(); });
        chart_.on<evCMDICancelTimeout>(checkTimeout)
            .action([](C& o) {
                o.cancelWaiting_.taken();
                o.stopTimer();
            })
            .to(running);
        chart_.on<evCMDIDoExecute>(checkTimeout);
        chart_.on<evCMDIWaitForTimeout>(checkTimeout);
        setRootState(chart_.getRoot());
    }

    ~CAsyncRunner() override {
        delete timeout_;
        setRootState(nullptr);
    }

    void startExecution() { post(new evCMDIDoExecute()); }
    void startTimeout(int32_t timeoutMs) { post(new evCMDIWaitForTimeout(timeoutMs)); }
    // One cancel waits at a time: a command cancelled again and again (each abort of a script
    // cancels its tree) does not drain the event's small pool.
    void cancelTimeout() {
        if (checking_.load()) cancelWaiting_.post<evCMDICancelTimeout>(*this);
    }
    void onTimerExpired() {
        if (remainingMs_ > 0) {
            arm();  // a long time-out goes on in parts the timer can count
            return;
        }
        cancelTimeout();
        if (command_->isRunning()) command_->onTimeout();
    }

private:
    // Starts the timer for what is left, at most what one timer can count.
    void arm() {
        const uint32_t longest = 0xFFFFu * MSGI::CTimerCBMgr::instance().getTickPeriod();
        const uint32_t part = remainingMs_ < longest ? remainingMs_ : longest;
        remainingMs_ -= part;
        timeout_->startSingleShot(part);
    }

    void execute() {
        if (command_->resolveAttributes())
            command_->execute();
        else
            command_->fail();
    }

    void startTimer(evCMDIWaitForTimeout& event) {
        if (timeout_ == nullptr) {
            // A listener script outlives its subsystem at the end of a run: once the subsystem has
            // left the session's thread, no timer receiver can be made there, and the command waits
            // on without a time-out until its script is cancelled.
            if (MSGI::findCurrentThread() == nullptr) return;
            timeout_ = new CTimeout(this);
        }
        remainingMs_ = static_cast<uint32_t>(event.timeoutMs);
        arm();
    }

    void stopTimer() {
        if (timeout_ != nullptr) timeout_->stop();
        remainingMs_ = 0;
        checking_.store(false);
    }

    ICmd* command_;
    CTimeout* timeout_ = nullptr;
    uint32_t remainingMs_ = 0;
    std::atomic<bool> checking_{false};
    OMWaitingEvent cancelWaiting_;  // a cancel is posted and not yet taken
    OMStatechartOf<CAsyncRunner> chart_{this, "CAsyncRunner"};
};

ICmd::~ICmd() { delete runner_.load(); }

SERI::IInputStreamer& ICmd::read(SERI::IInputStreamer& streamer) {
    bindings_.clear();
    std::vector<SERI::ISimpleAttribute*>& met = streamer.getAliasList();
    const size_t before = met.size();
    ++tBindings.depth;
    IComplexType::read(streamer);
    for (size_t i = before; i < met.size(); ++i) {
        SERI::ISimpleAttribute* attribute = met[i];
        auto it = tBindings.shared.find(attribute);
        if (it == tBindings.shared.end())
            it = tBindings.shared.emplace(attribute, MMU::CGenericRcPtr<SERI::ISimpleAttribute>(attribute)).first;
        bindings_.push_back(it->second);
    }
    if (--tBindings.depth == 0) {
        // The outermost command holds every attribute met below it now; the
        // reader's list keeps plain pointers that nobody reads again.
        tBindings.shared.clear();
        met.resize(before);
    }
    return streamer;
}

bool ICmd::resolveAttributes() {
    if (bindings_.empty()) return true;
    CVariableToAttributeStreamer streamer(this);
    for (const MMU::CGenericRcPtr<SERI::ISimpleAttribute>& binding : bindings_) {
        streamer.readSimpleAttribute(binding.get());
        if (!streamer.isOk()) {
            logError(streamer.getErrorText(), TCSI::TL_ERROR);
            return false;
        }
    }
    return true;
}

void ICmd::init(CCmdSession* session) {
    TQX_CHECK(session != nullptr);
    session_.store(session);
    attachChildren();
}

ICmd::CAsyncRunner& ICmd::runner() {
    CAsyncRunner* runner = runner_.load(std::memory_order_acquire);
    if (runner != nullptr) return *runner;
    CCmdSession* session = session_.load();
    TQX_CHECK(session != nullptr);
    auto* made = new CAsyncRunner(this, session->getThread());
    TQX_CHECK(made->startBehavior());
    // Two first calls at once: the one that came second takes the other's.
    if (runner_.compare_exchange_strong(runner, made, std::memory_order_acq_rel)) return *made;
    delete made;
    return *runner;
}

void ICmd::start(ICmdCB* callback) {
    CAsyncRunner& executing = runner();
    callback_.store(callback);
    CCmdSession* session = session_.load();
    session->setCurrentCommand(this);
    CTracer(this).traceExecuting();
    session->changeRunningDepth(1);
    executing.startExecution();
}

void ICmd::succeed() { end(true); }

void ICmd::fail() { end(false); }

void ICmd::end(bool successful) {
    if (CCmdSession* session = session_.load()) {
        session->forgetCommand(this);
        session->changeRunningDepth(-1);
    }
    TQX_CHECK(session_.load() != nullptr);
    if (CAsyncRunner* runner = runner_.load(std::memory_order_acquire)) runner->cancelTimeout();
    if (successful)
        CTracer(this).traceSuccessful();
    else
        CTracer(this).traceFailed();
    // Taken once: a second end of the same start reports nothing.
    if (ICmdCB* callback = callback_.exchange(nullptr)) {
        if (successful)
            callback->notifySuccessful();
        else
            callback->notifyFailed();
    }
}

void ICmd::cancel() {
    if (CCmdSession* session = session_.load()) session->forgetCommand(this);
    callback_.store(nullptr);
    if (CAsyncRunner* runner = runner_.load(std::memory_order_acquire)) runner->cancelTimeout();
    onCancel();
}

void ICmd::waitFor(int32_t timeoutMs) {
    CAsyncRunner& waiting = runner();
    if (timeoutMs < 1) {
        logError("time-out of " + std::to_string(timeoutMs) + " ms taken as 1 ms", TCSI::TL_WARNING);
        timeoutMs = 1;
    }
    waiting.startTimeout(timeoutMs);
}

void ICmd::cancelTimeout() {
    if (CAsyncRunner* runner = runner_.load(std::memory_order_acquire)) runner->cancelTimeout();
}

bool ICmd::failOnRefusal(MSGI::IMessage& message) {
    const std::string refusal = message.getRefusalLine();
    if (refusal.empty()) return false;
    logError(refusal, TCSI::TL_ERROR);
    fail();
    return true;
}

bool ICmd::logError(const std::string& text, int32_t level) {
    CCmdSession* session = session_.load();
    if (session == nullptr) return false;
    TCSI::CTraceSource& source = session->getEffectiveTraceSource();
    if (!source.isTraceEnabled(level)) return false;
    source.trace(level, std::string(getClassName()) + ": " + text);
    return true;
}

}  // namespace CMDI
