// The signal watcher: SIGTERM and SIGINT reach the handler on the watcher's
// thread, whether the kernel queues them for the watcher or a thread that
// does not block them catches them; stop ends the watcher.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/signalwatcher.h"
#include "platform/eventflag.h"

namespace {

std::atomic<int> gCalls{0};
std::atomic<bool> gOnWatcherThread{true};
std::thread::id gCaller;
platform::EventFlag gCalled;

void onRequest() {
    gCalls.fetch_add(1);
    if (std::this_thread::get_id() == gCaller) gOnWatcherThread.store(false);
    gCalled.signal();
}

class SignalWatcherTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        gCalls.store(0);
        gCaller = std::this_thread::get_id();
    }
};

TEST_P(SignalWatcherTest, SignalForTheProcessReachesTheHandler) {
    APP::CSignalWatcher watcher(&onRequest);
    ASSERT_EQ(::kill(::getpid(), GetParam()), 0);  // every thread blocks it: read by the watcher
    gCalled.wait();
    watcher.stop();
    EXPECT_EQ(gCalls.load(), 1);
    EXPECT_TRUE(gOnWatcherThread.load());
}

TEST_P(SignalWatcherTest, SignalCaughtByAThreadThatDoesNotBlockItReachesTheHandler) {
    platform::EventFlag ready, release;
    std::thread unblocked([&] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, GetParam());
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        ready.signal();
        release.wait();
    });
    ready.wait();
    {
        APP::CSignalWatcher watcher(&onRequest);
        ASSERT_EQ(pthread_kill(unblocked.native_handle(), GetParam()), 0);
        gCalled.wait();
    }
    release.signal();
    unblocked.join();
    EXPECT_EQ(gCalls.load(), 1);
    EXPECT_TRUE(gOnWatcherThread.load());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWatcherTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST(SignalWatcherStop, StopsWithoutASignalAndTwice) {
    gCalls.store(0);
    APP::CSignalWatcher watcher(&onRequest);
    watcher.stop();
    watcher.stop();
    EXPECT_EQ(gCalls.load(), 0);
}

}  // namespace

namespace {
std::atomic<int> gScreens{0};
platform::EventFlag gScreenCalled;
void onScreen() {
    gScreens.fetch_add(1);
    gScreenCalled.signal();
}
}  // namespace

TEST(SignalWatcherScreen, SigusrOneReachesTheScreenHandlerOnly) {
    gCalls.store(0);
    gScreens.store(0);
    APP::CSignalWatcher watcher(&onRequest, &onScreen);
    ASSERT_EQ(::kill(::getpid(), SIGUSR1), 0);
    gScreenCalled.wait();
    watcher.stop();
    EXPECT_EQ(gScreens.load(), 1);
    EXPECT_EQ(gCalls.load(), 0);
}
