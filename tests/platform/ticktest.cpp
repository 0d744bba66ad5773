#include <gtest/gtest.h>

#include <atomic>

#include "platform/clock.h"
#include "platform/manualtick.h"

using platform::ManualTick;
using platform::TickSource;

TEST(ManualTick, CreateHandsOutTheInstalledTick) {
    ManualTick manual;
    manual.install();
    auto source = TickSource::create();
    int ticks = 0;
    source->start(10, [&] { ++ticks; });
    EXPECT_EQ(manual.periodMs(), 10u);
    manual.advance(5);
    EXPECT_EQ(ticks, 5);
    source->stop();
    manual.advance(3);
    EXPECT_EQ(ticks, 5);
    manual.uninstall();
    EXPECT_EQ(ManualTick::installed(), nullptr);
}

TEST(ManualTick, DestroyingTheSourceStopsTheTick) {
    ManualTick manual;
    manual.install();
    int ticks = 0;
    {
        auto source = TickSource::create();
        source->start(10, [&] { ++ticks; });
        manual.advance();
    }
    manual.advance(2);
    EXPECT_EQ(ticks, 1);
}

TEST(Clock, CounterIsMonotonic) {
    uint64_t a = platform::clock::counter();
    uint64_t b = platform::clock::counter();
    EXPECT_LE(a, b);
    EXPECT_EQ(platform::clock::kCounterFrequency, 1000000u);
}

#include "platform/eventflag.h"
#include "platform/periodictick.h"

TEST(PeriodicTick, DeliversTicksUntilStopped) {
    platform::PeriodicTick tick;
    platform::EventFlag third;
    std::atomic<int> ticks{0};
    tick.start(1, [&] {
        if (++ticks == 3) third.signal();
    });
    EXPECT_EQ(third.wait(platform::EventFlag::kInfinite), 0);
    tick.stop();
    int after = ticks.load();
    EXPECT_GE(after, 3);
    EXPECT_EQ(ticks.load(), after);  // no tick after stop() returned
}

TEST(PeriodicTick, AStopEndsTheWaitForTheNextTick) {
    // An hour's period: a stop that waited out the period would not return within the test's time.
    platform::PeriodicTick tick;
    std::atomic<int> ticks{0};
    tick.start(3600 * 1000, [&] { ++ticks; });
    tick.stop();
    EXPECT_EQ(ticks.load(), 0);
}
