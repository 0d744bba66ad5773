#include "platform/spinmutex.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using platform::SpinMutex;

TEST(SpinMutex, TryLockFailsWhileHeldAndSucceedsAfterUnlock) {
    SpinMutex mutex;
    ASSERT_TRUE(mutex.tryLock());
    EXPECT_FALSE(mutex.tryLock());
    mutex.unlock();
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
}

// Contending threads both watch and sleep on the lock; every increment must
// still be seen exactly once.
TEST(SpinMutex, ExcludesContendingThreads) {
    SpinMutex mutex;
    long counter = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 50000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                std::lock_guard<SpinMutex> guard(mutex);
                // Spread over two steps so that an overlap would lose counts. Every 32nd hold
                // outlasts a contender's watch, which then sleeps; the holder keeps its core (a
                // yield here gave a loaded machine's core away at every round, for minutes).
                const long seen = counter;
                if (i % 32 == 0)
                    for (int k = 0; k < 1000; ++k) SpinMutex::relax();
                counter = seen + 1;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, long(kThreads) * kRounds);
}

// A thread that finds the lock held past its watch sleeps until the holder lets go.
TEST(SpinMutex, SleeperIsWokenByUnlock) {
    SpinMutex mutex;
    mutex.lock();
    bool entered = false;
    std::thread waiter([&] {
        std::lock_guard<SpinMutex> guard(mutex);
        entered = true;
    });
    std::this_thread::yield();
    mutex.unlock();
    waiter.join();
    EXPECT_TRUE(entered);
}
