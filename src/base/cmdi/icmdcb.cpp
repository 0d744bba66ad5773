#include "cmdi/icmdcb.h"

#include <mutex>

#include "cmdi/cmdievents.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "fatal/assertionfailed.h"

namespace CMDI {

// Completions are fresh pooled events, not two reused members: a callback that
// hears of two children at once (or is deleted with a completion queued) must
// never have one event object queued twice or freed while queued.
class ICmdCB::CAsyncNotifier : public OMReactive {
public:
    explicit CAsyncNotifier(ICmdCB* callback) : callback_(callback) {
        TQX_CHECK(callback != nullptr);
        setThread(nullptr);
        auto running = chart_.leaf("running");
        chart_.on<evCMDINotifySuccessful>(running).action([](CAsyncNotifier& o) { o.callback_->onSuccessful(); });
        chart_.on<evCMDINotifyFailed>(running).action([](CAsyncNotifier& o) { o.callback_->onFailed(); });
        setRootState(chart_.getRoot());
    }

    ~CAsyncNotifier() override { setRootState(nullptr); }

    // Completions may come from several threads at once: one at a time binds
    // the notifier to the callback's thread (changed only when it differs).
    // Nothing of the notifier is touched after the send: the completion may
    // delete the callback, and the notifier with it, at once.
    void post(OMThread* thread, OMEvent* event) {
        {
            std::lock_guard<std::mutex> guard(postLock_);
            if (getThread() != thread) setThread(thread);
        }
        OMReactive::post(event);
    }

private:
    std::mutex postLock_;
    ICmdCB* callback_;
    OMStatechartOf<CAsyncNotifier> chart_{this, "CAsyncNotifier"};
};

ICmdCB::ICmdCB() = default;

ICmdCB::~ICmdCB() { delete notifier_.load(); }

ICmdCB::CAsyncNotifier& ICmdCB::notifier() {
    CAsyncNotifier* notifier = notifier_.load(std::memory_order_acquire);
    if (notifier != nullptr) return *notifier;
    auto* made = new CAsyncNotifier(this);
    TQX_CHECK(made->startBehavior());
    // Two first completions at once: the one that came second takes the other's.
    if (notifier_.compare_exchange_strong(notifier, made, std::memory_order_acq_rel)) return *made;
    delete made;
    return *notifier;
}

void ICmdCB::notifySuccessful() { notifier().post(getThread(), new evCMDINotifySuccessful()); }

void ICmdCB::notifyFailed() { notifier().post(getThread(), new evCMDINotifyFailed()); }

}  // namespace CMDI
