/*
 * Times each yield on the steady clock and turns a late one into a deadline in a single atomic,
 * which isBusy compares with the present time.
 */
#include "framework/omwatchpace.h"

#include <thread>

OMWatchPace& OMWatchPace::process() {
    // Never destroyed: queues may watch during the static destruction.
    static auto* pace = new OMWatchPace();
    return *pace;
}

bool OMWatchPace::yield() {
    const Clock::time_point before = now();
    yieldCore();
    const Clock::time_point after = now();
    if (after - before <= kLateYield) return true;
    // A yield of 60 microseconds exceeds the limit of 50, so isBusy answers true for the next 1000
    // ms.
    busyUntil_.store((after + kBusyFor).time_since_epoch().count(), std::memory_order_relaxed);
    return false;
}

bool OMWatchPace::isBusy() { return now().time_since_epoch().count() < busyUntil_.load(std::memory_order_relaxed); }

void OMWatchPace::yieldCore() { std::this_thread::yield(); }
