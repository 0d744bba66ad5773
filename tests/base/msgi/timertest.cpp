#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "framework/omthread.h"
#include "msgi/cmsgtimer.h"
#include "msgi/ctimercbmgr.h"
#include "msgi/evmsgireceive.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "platform/eventflag.h"

namespace msgi_tests {

using namespace MSGI;
using msgitest::Threads;

namespace {

// Counts its ticks; optional action inside the handler.
class Timer : public CMsgTimer::CMsgTimerReceiver {
public:
    void onMsgTimer(const CMsgTimer&) override {
        ++ticks;
        if (onTickAction) onTickAction(*this);
    }
    std::atomic<int> ticks{0};
    std::function<void(Timer&)> onTickAction;
};

class MsgTimers : public ::testing::Test {
protected:
    void SetUp() override {
        IMsgChannel::startDelivery();
        CMsgTimer::initTimers();
        thread = threads.thread("Timers");
    }
    void TearDown() override {
        threads.runOn(thread, [&] { timers.clear(); });
    }

    Timer& make() {
        threads.runOn(thread, [&] { timers.push_back(std::make_unique<Timer>()); });
        return *timers.back();
    }

    // The tick counts seen after each of n ticks.
    std::vector<int> ticksOver(Timer& timer, int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            threads.advance(1);
            seen.push_back(timer.ticks.load());
        }
        return seen;
    }

    Threads threads;
    OMThread* thread = nullptr;
    std::vector<std::unique_ptr<Timer>> timers;
};

}  // namespace

TEST_F(MsgTimers, IntervalsRoundDownToWholeTicks) {
    EXPECT_EQ(10, CTimerCBMgr::instance().getTickPeriod());
    struct Case {
        uint32_t ms;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {25, {0, 1, 1, 2, 2, 3}}, {10, {1, 2, 3, 4, 5, 6}}, {5, {1, 2, 3, 4, 5, 6}},
        {0, {1, 2, 3, 4, 5, 6}},  {30, {0, 0, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        Timer& timer = make();
        threads.runOn(thread, [&] { timer.startPeriodic(c.ms); });
        EXPECT_EQ(c.counts, ticksOver(timer, 6));
        threads.runOn(thread, [&] { timer.stop(); });
    }
    EXPECT_EQ(0u, CTimerCBMgr::instance().getActiveCount());
}

TEST_F(MsgTimers, SingleShotFiresOnceAndMayRestartItself) {
    Timer& once = make();
    Timer& again = make();
    again.onTickAction = [](Timer& t) {
        if (t.ticks < 3) t.startSingleShot(20);
    };
    threads.runOn(thread, [&] {
        once.startSingleShot(20);
        again.startSingleShot(20);
    });
    EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 1, 1}), ticksOver(once, 6));
    EXPECT_FALSE(once.isRunning());
    EXPECT_EQ(3, again.ticks.load());
    EXPECT_FALSE(again.isRunning());
}

TEST_F(MsgTimers, BusyReceiverGetsOneTickNotACatchUp) {
    Timer& timer = make();
    threads.runOn(thread, [&] { timer.startPeriodic(10); });
    // Block the receiver's thread while ten ticks pass.
    const auto release = threads.hold(thread);
    ASSERT_NE(release, nullptr);
    for (int i = 0; i < 10; ++i) threads.harness().tick().advance(1);
    EXPECT_TRUE(timer.isPending());
    release->signal();
    threads.drain();
    EXPECT_EQ(1, timer.ticks.load());
    EXPECT_FALSE(timer.isPending());
    threads.runOn(thread, [&] { timer.stop(); });
}

// Timers due on the same tick share the one timer message: their ticks, queued together on a
// busy thread, are built in the receivers' own rooms, not taken from the delivery event pool
// (whose blocks come back in order and would walk the whole pool at rest).
TEST_F(MsgTimers, TicksQueuedTogetherTakeNoEventFromThePool) {
    std::vector<Timer*> three{&make(), &make(), &make()};
    threads.runOn(thread, [&] {
        for (Timer* t : three) t->startPeriodic(10);
    });
    const auto release = threads.hold(thread);
    ASSERT_NE(release, nullptr);
    const MMU::CUntypedMemPool& pool = MMU::CEventPool<50000>::pool<evMSGIReceive>();
    const uint32_t used = pool.getUsedCount();
    threads.harness().tick().advance(1);
    for (Timer* t : three) EXPECT_TRUE(t->isPending());
    EXPECT_EQ(used, pool.getUsedCount());
    release->signal();
    threads.drain();
    for (Timer* t : three) EXPECT_EQ(1, t->ticks.load());
    threads.runOn(thread, [&] {
        for (Timer* t : three) t->stop();
    });
}

TEST_F(MsgTimers, StoppingDropsAQueuedTickAndRestartWaitsForIt) {
    Timer& timer = make();
    threads.runOn(thread, [&] { timer.startPeriodic(10); });
    std::shared_ptr<platform::EventFlag> release;
    auto block = [&] {
        release = threads.hold(thread);
        ASSERT_NE(release, nullptr);
    };

    // Tick queued, then stopped before it is handled: dropped, pending cleared.
    block();
    threads.harness().tick().advance(1);
    timer.stop();  // the owner's thread is blocked; the table is locked per call
    release->signal();
    threads.drain();
    EXPECT_EQ(0, timer.ticks.load());
    EXPECT_FALSE(timer.isPending());

    // Restarted while its tick is still queued: that tick is handled, and the
    // new entry posts nothing until it was.
    threads.runOn(thread, [&] { timer.startPeriodic(10); });
    block();
    threads.harness().tick().advance(1);
    timer.stop();
    timer.startPeriodic(10);
    threads.harness().tick().advance(1);
    threads.harness().tick().advance(1);
    release->signal();
    threads.drain();
    EXPECT_EQ(1, timer.ticks.load());
    threads.runOn(thread, [&] { timer.stop(); });
}

TEST_F(MsgTimers, TheTableGrowsBeyondSixtyTimers) {
    std::vector<Timer*> many;
    for (int i = 0; i < 100; ++i) many.push_back(&make());
    threads.runOn(thread, [&] {
        for (Timer* t : many) t->startPeriodic(10);
    });
    EXPECT_EQ(100u, CTimerCBMgr::instance().getActiveCount());
    threads.advance(1);
    for (Timer* t : many) EXPECT_EQ(1, t->ticks.load());
    // A freed entry is reused.
    threads.runOn(thread, [&] {
        many[10]->stop();
        many[10]->startPeriodic(20);
        for (Timer* t : many) t->stop();
    });
    EXPECT_EQ(0u, CTimerCBMgr::instance().getActiveCount());
}

TEST(MsgTimersDeath, BrokenPreconditions) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct T : CMsgTimer::CMsgTimerReceiver {
        void onMsgTimer(const CMsgTimer&) override {}
    };
    // The longest interval at the 10 ms tick is 655,359 ms.
    EXPECT_DEATH(
        {
            Threads threads;
            OMThread* thread = threads.thread("T");
            threads.runOn(thread, [] {
                T ok;
                ok.startPeriodic(655359);
                ok.stop();
                T tooLong;
                tooLong.startPeriodic(655360);
            });
        },
        "Assertion failed");
    EXPECT_DEATH(
        {
            Threads threads;
            OMThread* thread = threads.thread("T");
            threads.runOn(thread, [] {
                T twice;
                twice.startPeriodic(10);
                twice.startSingleShot(10);
            });
        },
        "Assertion failed");
}

}  // namespace msgi_tests
