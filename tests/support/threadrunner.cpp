/*
 * Runs closures on framework threads for tests. Threads starts the framework and the thread
 * manager and keeps an owner and a Runner for each thread it makes; post wraps a closure in an
 * event, and the thread's Runner calls it there. hold and runOn build on post and wait on flags
 * that the closure signals.
 */
#include "support/threadrunner.h"

#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "msgi/cmytimerfactory.h"
#include "platform/eventflag.h"
#include "platform/slowdown.h"
#include "platform/thread.h"
#include "support/servicetable.h"
#include "thm/cthreadmgr.h"

namespace msgitest {

namespace {

struct RunEvent : public OMEvent {
    explicit RunEvent(std::function<void()> f) : OMEvent(7001), fn(std::move(f)) {}
    std::function<void()> fn;
};

}  // namespace

// Runs closures on one thread.
class Runner : public OMReactive {
public:
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        // Events of other types go to the base class; the type check is what allows the
        // static_cast below.
        if (!event->isTypeOf(7001)) return OMReactive::takeEvent(event);
        static_cast<RunEvent*>(event)->fn();
        return Consumed;
    }
    void post(std::function<void()> fn) {
        auto* event = new RunEvent(std::move(fn));
        // A refused event still belongs to the caller, so it is deleted here and the test fails.
        if (!send(event)) {
            delete event;
            ADD_FAILURE() << "runner queue refused";
        }
    }
};

uint32_t currentThreadId() { return platform::Thread::currentId(); }

Threads::Threads() {
    // The framework's hook is cleared when a framework ends: install the factory again.
    EXF::setTickTimerFactory(&MSGI::CMyTimerFactory::instance());
    harness_ = std::make_unique<testsupport::FrameworkHarness>();
    THM::CThreadMgr::createInstance();
}

Threads::~Threads() {
    // Queued closures run while their runners still exist. Then the runners go, the owners are
    // unregistered while the manager lives, and the framework ends last.
    drain();
    runners_.clear();
    for (auto& owner : owners_) THM::CThreadMgr::instance()->unregisterThreadOwner(owner.get());
    THM::CThreadMgr::destroyInstance();
    harness_->end();
}

OMThread* Threads::thread(const std::string& name, uint32_t priority) {
    owners_.push_back(std::make_unique<Owner>(name, priority));
    THM::CThreadMgr::instance()->registerThreadOwner(owners_.back().get());
    OMThread* thread = owners_.back()->getThread();
    runners_[thread] = std::make_unique<Runner>(thread);
    return thread;
}

void Threads::post(OMThread* thread, std::function<void()> fn) {
    std::unique_ptr<Runner>& runner = runners_[thread];
    if (!runner) runner = std::make_unique<Runner>(thread);  // a thread made elsewhere
    runner->post(std::move(fn));
}

std::shared_ptr<platform::EventFlag> Threads::hold(OMThread* thread) {
    auto release = std::make_shared<platform::EventFlag>();
    // The closure shares both flags, so they stay alive if it runs after hold has given up and
    // returned.
    auto held = std::make_shared<platform::EventFlag>();
    post(thread, [release, held] {
        held->signal();
        release->wait(10000 * platform::kSlowdown);
    });
    if (held->wait(10000 * platform::kSlowdown) != platform::EventFlag::kSignalled) return nullptr;
    return release;
}

void Threads::runOn(OMThread* thread, testsupport::FunctionRef fn) {
    auto done = std::make_shared<platform::EventFlag>();
    post(thread, [fn, done] {
        fn();
        done->signal();
    });
    // The assertion returns from runOn only; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_EQ(platform::EventFlag::kSignalled, done->wait(10000 * platform::kSlowdown))
        << "thread did not run the function";
}

}  // namespace msgitest
