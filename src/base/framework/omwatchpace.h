#pragma once
// The clock and the yield of a thread that watches for something due shortly
// instead of sleeping until it comes. A yield that comes back late tells that
// other threads want the same cores: a watcher then waits behind them, where a
// sleeper would be woken ahead of them. From such a yield on, for a while, the
// cores count as busy and watchers sleep as they would without watching.
// One pace serves the process; tests give a queue one with their own clock.
#include <atomic>
#include <chrono>

class OMWatchPace {
public:
    using Clock = std::chrono::steady_clock;
    // A yield that takes longer gave the core to another thread for its turn.
    static constexpr std::chrono::microseconds kLateYield{50};
    // How long the cores count as busy after a late yield.
    static constexpr std::chrono::milliseconds kBusyFor{1000};

    static OMWatchPace& process();
    OMWatchPace() = default;
    virtual ~OMWatchPace() = default;
    OMWatchPace(const OMWatchPace&) = delete;
    OMWatchPace& operator=(const OMWatchPace&) = delete;

    virtual Clock::time_point now() { return Clock::now(); }
    // Yields the core; false when the yield came back late.
    bool yield();
    // Whether a yield came back late within kBusyFor.
    bool isBusy();

protected:
    virtual void yieldCore();

private:
    // The end of the busy time, in ticks of the clock since its epoch.
    std::atomic<Clock::rep> busyUntil_{Clock::time_point::min().time_since_epoch().count()};
};
