// The thread watchdog: one parasite per working thread, checked in turn.
#include <gtest/gtest.h>

#include <memory>

#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "twd/cthreadwatchdog.h"

namespace twd_tests {

namespace {

struct Outcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

}  // namespace

TEST(ThreadWatchDog, ChecksEachWatchedThreadInTurnAndFindsThemAlive) {
    MSGI::IMsgChannel::startDelivery();
    msgitest::Threads threads;
    OMThread* owner = threads.thread("USS", 11);
    threads.thread("MAC", 25);
    threads.thread("SDD", 25);
    Outcome outcome;
    std::unique_ptr<TWD::CThreadWatchDog> watchDog;
    threads.runOn(owner, [&] {
        watchDog = std::make_unique<TWD::CThreadWatchDog>(owner);
        // Before watching there is nothing to check.
        EXPECT_TRUE(watchDog->checkNext());
        watchDog->watchWorkingThreads(100, 0xFFFFFFFFu,
                                      SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
    });
    threads.drain();
    EXPECT_EQ(outcome.done, 1);
    const std::size_t count = watchDog->getParasiteCount();
    ASSERT_GE(count, 3u);
    threads.runOn(owner, [&] {
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(watchDog->getCursor(), i);
            EXPECT_TRUE(watchDog->checkNext());
        }
        EXPECT_EQ(watchDog->getCursor(), 0u);
    });
    // The parasites' timers run on their threads; a stalled thread is still reported alive.
    threads.advance(20);
    threads.drain();
    threads.runOn(owner, [&] { EXPECT_TRUE(watchDog->checkNext()); });
    threads.runOn(owner, [&] { watchDog.reset(); });
    threads.drain();
}

}  // namespace twd_tests
