/*
 * Holds the process on one core and compares the kernel's affinity masks of several threads
 * before, during and after. Waiter threads made at different moments show that the hold reaches
 * running threads, passes to new ones and is undone for both. The tests share the process's
 * affinity, so each has to end with the mask it found.
 */
#include "platform/corehold.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

cpu_set_t coresOf(pid_t thread) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    EXPECT_EQ(sched_getaffinity(thread, sizeof cores, &cores), 0);
    return cores;
}

pid_t currentThread() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// A thread that tells its id and waits until it is let go.
class Waiter {
public:
    // Returns only once the thread has stored its id, so id() gives a real thread from then on.
    Waiter()
        : thread_([this] {
              id_.store(currentThread());
              while (!done_.load()) std::this_thread::yield();
          }) {
        while (id_.load() == 0) std::this_thread::yield();
    }
    // The flag has to be set before the join, or the thread would yield on and the join would not
    // return.
    ~Waiter() {
        done_.store(true);
        thread_.join();
    }
    pid_t id() const { return id_.load(); }

private:
    // Members are initialised in this order, so both atomics exist before the thread that uses
    // them starts.
    std::atomic<pid_t> id_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

TEST(CoreHold, HoldsEveryThreadOnTheCallersCoreUntilTheRelease) {
    const cpu_set_t before = coresOf(0);
    if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "the process may run on one core only";
    ASSERT_TRUE(platform::hasSeveralCores());
    Waiter earlier;

    platform::holdOnOneCore();
    platform::holdOnOneCore();  // once held, a second hold changes nothing
    EXPECT_TRUE(platform::isHeldOnOneCore());
    EXPECT_FALSE(platform::hasSeveralCores());
    cpu_set_t one;
    CPU_ZERO(&one);
    // Read after the hold: the caller can now run on the held core alone, so the core it is on is
    // that one.
    CPU_SET(sched_getcpu(), &one);
    {
        Waiter meanwhile;  // made while held: inherits the one core
        for (pid_t thread : {currentThread(), earlier.id(), meanwhile.id()}) {
            cpu_set_t cores = coresOf(thread);
            EXPECT_TRUE(CPU_EQUAL(&cores, &one)) << "thread " << thread << " on " << CPU_COUNT(&cores) << " cores";
        }
        // Starts with the one core it inherits and is looked at after the release, which has to
        // widen it too.
        Waiter later;
        platform::releaseFromOneCore();
        EXPECT_FALSE(platform::isHeldOnOneCore());
        EXPECT_TRUE(platform::hasSeveralCores());
        for (pid_t thread : {currentThread(), earlier.id(), meanwhile.id(), later.id()}) {
            cpu_set_t cores = coresOf(thread);
            EXPECT_TRUE(CPU_EQUAL(&cores, &before)) << "thread " << thread << " on " << CPU_COUNT(&cores) << " cores";
        }
    }
    platform::releaseFromOneCore();  // nothing held: nothing changes
    cpu_set_t after = coresOf(0);
    EXPECT_TRUE(CPU_EQUAL(&after, &before));
}

// A caller that may use one core only has nothing to hold: the threads keep what they have.
TEST(CoreHold, ACallerOnOneCoreHoldsNothing) {
    const cpu_set_t before = coresOf(0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    platform::holdOnOneCore();
    // Read before the release, which would end a hold and hide that there had been one.
    const bool held = platform::isHeldOnOneCore();
    platform::releaseFromOneCore();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_FALSE(held);
}
