#include "cmdi/icmdcb.h"

#include <mutex>

#include "cmdi/cmdievents.h"
#include "framework/omcomponentstate.h"
#include "framework/omleafstate.h"
#include "framework/omreactive.h"
#include "fatal/assertionfailed.h"

namespace CMDI {

namespace {}

// Completions are fresh pooled events, not two reused members: a callback that
// hears of two children at once (or is deleted with a completion queued) must
// never have one event object queued twice or freed while queued.
class ICmdCB::CAsyncNotifier : public OMReactive {
public:
    class CAsyncNotifier_ROOT : public OMComponentState {
    public:
        void enterDefault() override {
            enterState();
            if (activeSubstate_ != nullptr) activeSubstate_->enterDefault();
        }
    };

    class CAsyncNotifier_running : public OMLeafState {
    public:
        CAsyncNotifier_running(CAsyncNotifier* notifier, OMComponentState* root)
            : OMLeafState(root, root), notifier_(notifier) {}
        int handleTrigger() override {
            IExfEvent* event = notifier_->getCurrentEvent();
            if (event == nullptr) return OMReactive::NotConsumed;
            if (event->isTypeOf(evCMDINotifySuccessful_id)) {
                notifier_->callback_->onSuccessful();
                return OMReactive::Consumed;
            }
            if (event->isTypeOf(evCMDINotifyFailed_id)) {
                notifier_->callback_->onFailed();
                return OMReactive::Consumed;
            }
            return parent_->handleTrigger();
        }

    private:
        CAsyncNotifier* notifier_;
    };

    explicit CAsyncNotifier(ICmdCB* callback) : callback_(callback) {
        TQX_CHECK(callback != nullptr);
        setThread(nullptr);
        running_ = new CAsyncNotifier_running(this, &root_);
        root_.setActiveSubstate(running_);
        setRootState(&root_);
    }

    ~CAsyncNotifier() override {
        setRootState(nullptr);
        delete running_;
    }

    // Completions may come from several threads at once: one at a time binds
    // the notifier to the callback's thread (changed only when it differs).
    // Nothing of the notifier is touched after the send: the completion may
    // delete the callback, and the notifier with it, at once.
    void post(OMThread* thread, OMEvent* event) {
        {
            std::lock_guard<std::mutex> guard(postLock_);
            if (getThread() != thread) setThread(thread);
        }
        TQX_CHECK(send(event));
    }

private:
    std::mutex postLock_;
    ICmdCB* callback_;
    CAsyncNotifier_ROOT root_;
    CAsyncNotifier_running* running_ = nullptr;
};

ICmdCB::ICmdCB() : notifier_(new CAsyncNotifier(this)) { TQX_CHECK(notifier_->startBehavior()); }

ICmdCB::~ICmdCB() { delete notifier_; }

void ICmdCB::notifySuccessful() { notifier_->post(getThread(), new evCMDINotifySuccessful()); }

void ICmdCB::notifyFailed() { notifier_->post(getThread(), new evCMDINotifyFailed()); }

}  // namespace CMDI
