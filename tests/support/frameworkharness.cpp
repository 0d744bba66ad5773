#include "support/frameworkharness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/ommainthread.h"
#include "framework/omthread.h"
#include "framework/omthreadmanager.h"
#include "platform/eventflag.h"
#include "platform/slowdown.h"

// Present when the test program contains the memory pools' registry.
namespace MMU {
std::vector<std::string> listPoolsWithBlocksInUse() __attribute__((weak));
}

namespace testsupport {

namespace {

std::atomic<FrameworkHarness::PoolCheck> gPoolCheck{nullptr};
std::atomic<FrameworkHarness::BeforePoolCheck> gBeforePoolCheck{nullptr};
constexpr int32_t kBarrierWaitMs = 10000 * platform::kSlowdown;
constexpr int kMaxRounds = 100000;

struct Barrier {
    OMThread* thread = nullptr;
    platform::EventFlag done;
    std::atomic<uint64_t> dispatched{0};  // the thread's dispatch count when it reached the barrier
};

// Queued behind everything a worker thread holds; signals when the thread
// releases it, which it does whether or not it still dispatches.
class BarrierEvent : public OMEvent {
public:
    explicit BarrierEvent(std::shared_ptr<Barrier> barrier) : barrier_(std::move(barrier)) {}
    void release() override {
        std::shared_ptr<Barrier> barrier = barrier_;  // outlives the waiter's copy
        barrier->dispatched.store(barrier->thread->getDispatchCount());
        delete this;
        barrier->done.signal();
    }

private:
    std::shared_ptr<Barrier> barrier_;
};

struct Round {
    OMThread* mainThread = nullptr;
    std::vector<std::shared_ptr<Barrier>> barriers;
};

void queueBarrier(OMThread* thread, void* context) {
    auto* round = static_cast<Round*>(context);
    if (thread == round->mainThread && thread->isOwnThread()) return;
    if (!thread->isRunningOsThread()) return;
    auto barrier = std::make_shared<Barrier>();
    barrier->thread = thread;
    auto* event = new BarrierEvent(barrier);
    if (thread->queue(event, nullptr))
        round->barriers.push_back(std::move(barrier));
    else
        delete event;
}

std::vector<std::string> defaultPoolCheck() {
    if (&MMU::listPoolsWithBlocksInUse == nullptr) return {};
    return MMU::listPoolsWithBlocksInUse();
}

}  // namespace

// The tick-timer factory a static initialiser installed before main: the end
// of the framework clears the hook, so it is installed again for the next test.
static IExfTickTimerFactory* startupFactory() {
    static IExfTickTimerFactory* const factory = EXF::getTickTimerFactory();
    return factory;
}

FrameworkHarness::FrameworkHarness(int tickMs, int maxTimers) {
    startupFactory();
    tick_.install();
    EXF::initialize(tickMs, maxTimers, true);
}

FrameworkHarness::~FrameworkHarness() { end(); }

void FrameworkHarness::setPoolCheck(PoolCheck check) { gPoolCheck.store(check); }

void FrameworkHarness::setBeforePoolCheck(BeforePoolCheck hook) { gBeforePoolCheck.store(hook); }

void FrameworkHarness::advance(uint32_t ticks) {
    for (uint32_t i = 0; i < ticks; ++i) {
        tick_.advance(1);
        drain();
    }
}

// Idle means: a whole round in which no thread dispatched anything but the
// barrier since it reached the previous round's barrier. Comparing barrier to
// barrier (not to the round's start) also counts an event that was already being
// dispatched when the drain began, and whatever it sent to other threads.
void FrameworkHarness::drain() {
    std::map<OMThread*, uint64_t> lastSeen;
    for (int round = 0; round < kMaxRounds; ++round) {
        Round r;
        r.mainThread = OMMainThread::instance(false);
        bool busy = false;
        if (r.mainThread && r.mainThread->isOwnThread() && r.mainThread->dispatchPending() > 0) busy = true;
        OMThreadManager::instance()->visitThreads(&queueBarrier, &r);
        for (const std::shared_ptr<Barrier>& barrier : r.barriers) {
            if (barrier->done.wait(kBarrierWaitMs) != platform::EventFlag::kSignalled) {
                ADD_FAILURE() << "a framework thread did not become idle";
                return;
            }
            const uint64_t now = barrier->dispatched.load();
            auto seen = lastSeen.find(barrier->thread);
            if (seen == lastSeen.end() || now - seen->second > 1) busy = true;
            lastSeen[barrier->thread] = now;
        }
        if (!busy) return;
    }
    ADD_FAILURE() << "the framework's threads did not become idle";
}

void FrameworkHarness::end() {
    if (ended_) return;
    ended_ = true;
    EXF::end();
    tick_.uninstall();
    if (IExfTickTimerFactory* factory = startupFactory()) EXF::setTickTimerFactory(factory);
    if (BeforePoolCheck before = gBeforePoolCheck.load()) before();
    PoolCheck check = gPoolCheck.load();
    for (const std::string& line : check ? check() : defaultPoolCheck())
        ADD_FAILURE() << "memory pool did not get all its blocks back: " << line;
}

}  // namespace testsupport
