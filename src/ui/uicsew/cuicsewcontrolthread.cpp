/*
 * Keeps the stitch selection's control on a thread of its own. Building it, opening its default
 * category and deleting it are each wrapped in an event, posted to the runner and executed on that
 * thread while the caller waits. The caller must therefore be on another thread: on the control's
 * own, the wait would hold up the very event it waits for.
 */
#include "uicsew/cuicsewcontrolthread.h"

#include <functional>
#include <utility>

#include "fatal/assertionfailed.h"
#include "framework/omreactive.h"
#include "framework/omtypedevent.h"
#include "platform/eventflag.h"
#include "thm/cthreadmgr.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/uicsewtrace.h"

namespace UICSew {

namespace {

constexpr int32_t kSewControlThreadWaitMs = 10000;

class evUICSewRun : public OMTypedEvent<evUICSewRun, 14290> {
public:
    explicit evUICSewRun(std::function<void()> work) : work(std::move(work)) {}
    std::function<void()> work;
};

}  // namespace

// Runs work on the control's thread and waits for it.
class CUICSewControlThread::CRunner : public OMReactive {
public:
    explicit CRunner(OMThread* thread) : OMReactive(thread) {}

    int takeEvent(IExfEvent* event) override {
        if (!event->isTypeOf(evUICSewRun::kId)) return OMReactive::takeEvent(event);
        static_cast<evUICSewRun*>(event)->work();
        return Consumed;
    }

    // False when the thread did not run it in time.
    bool run(const std::function<void()>& work) {
        auto done = std::make_shared<platform::EventFlag>();
        // work and done are captured by copy, because after a timeout run has returned while the
        // event may still be queued or executing.
        post(new evUICSewRun([work, done] {
            work();
            done->signal();
        }));
        return done->wait(kSewControlThreadWaitMs) == platform::EventFlag::kSignalled;
    }
};

CUICSewControlThread::CUICSewControlThread() {
    THM::CThreadMgr::instance()->registerThreadOwner(this);
    // The runner takes its thread from getThread(), so registration comes first. A build that
    // exceeds the ten seconds is fatal.
    runner_ = std::make_unique<CRunner>(getThread());
    TQX_CHECK(runner_->run([this] { control_ = std::make_unique<CUICSewControl>(); }));
}

void CUICSewControlThread::openDefaultCategory(int32_t category) {
    if (!runner_->run([this, category] { control_->openDefaultCategory(category); }))
        trace(TCSI::TL_WARNING, "UICSew: the selection's thread did not end its work in time");
}

CUICSewControlThread::~CUICSewControlThread() {
    if (!runner_->run([this] { control_.reset(); })) {
        // Still waiting for a storage device: the control is left to its thread.
        trace(TCSI::TL_WARNING, "UICSew: the selection's thread did not end its work in time");
        (void)control_.release();
        (void)runner_.release();
    }
    // The runner goes while its thread is still registered.
    runner_.reset();
    THM::CThreadMgr::instance()->unregisterThreadOwner(this);
}

}  // namespace UICSew
