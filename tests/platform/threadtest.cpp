#include "platform/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/eventflag.h"
#include "platform/recursivemutex.h"

using platform::EventFlag;
using platform::Thread;

TEST(Thread, RunsNothingBeforeResume) {
    std::atomic<int> runs{0};
    EventFlag done;
    Thread t(
        [&] {
            runs++;
            done.signal();
        },
        0, "gate");
    ASSERT_TRUE(t.isValid());
    EXPECT_NE(t.id(), 0u);
    // The gate is closed: waiting on the entry's signal times out.
    EXPECT_EQ(done.wait(0), EventFlag::kTimeout);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_FALSE(t.hasEnded());
    t.resume();
    EXPECT_EQ(done.wait(EventFlag::kInfinite), EventFlag::kSignalled);
    EXPECT_TRUE(t.join(-1));
    EXPECT_EQ(runs.load(), 1);
}

TEST(Thread, IdsAreDistinctAndNonZero) {
    std::atomic<uint32_t> seen{0};
    Thread t([&] { seen = Thread::currentId(); }, 64 * 1024, "ids");
    t.resume();
    ASSERT_TRUE(t.join(-1));
    EXPECT_EQ(seen.load(), t.id());
    EXPECT_NE(seen.load(), Thread::currentId());
    EXPECT_NE(Thread::currentId(), 0u);
}

TEST(Thread, DestroyingANeverResumedThreadDoesNotRunIt) {
    std::atomic<int> runs{0};
    {
        Thread t([&] { runs++; });
    }
    EXPECT_EQ(runs.load(), 0);
}

TEST(Thread, JoinTimesOutOnARunningThreadAndSucceedsLater) {
    EventFlag release;
    Thread t([&] { release.wait(EventFlag::kInfinite); });
    t.resume();
    EXPECT_FALSE(t.join(0));
    release.signal();
    EXPECT_TRUE(t.join(-1));
}

TEST(EventFlag, AnswersZeroWhenSignalledAnd258OnTimeout) {
    EventFlag flag;
    EXPECT_EQ(flag.wait(0), 258);
    flag.signal();
    EXPECT_EQ(flag.wait(100), 0);
    // Auto-reset: the signal was consumed.
    EXPECT_EQ(flag.wait(0), 258);
    flag.signal();
    flag.reset();
    EXPECT_EQ(flag.wait(0), 258);
}

TEST(RecursiveMutex, HolderMayLockAgain) {
    platform::RecursiveMutex m;
    m.lock();
    EXPECT_TRUE(m.tryLock());
    m.unlock();
    std::atomic<bool> other{true};
    Thread t([&] { other = m.tryLock(); });
    t.resume();
    t.join(-1);
    EXPECT_FALSE(other.load());
    m.unlock();
}
