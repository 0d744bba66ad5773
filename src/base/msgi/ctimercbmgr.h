#pragma once
// The table of running message timers, counted down by the framework's tick.
// The table grows as timers start; a free entry is reused first.
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "msgi/cmsgtimer.h"

namespace MSGI {

class CTimerCBMgr {
public:
    using Receiver = CMsgTimer::CMsgTimerReceiver;

    static CTimerCBMgr& instance();

    // The entry of a timer of interval ms; more than 0xFFFF ticks is fatal.
    int32_t add(uint32_t intervalMs, Receiver* receiver);
    void remove(int32_t index);
    // One step of all active timers; nothing before delivery has started.
    void tick();

    void setTickPeriod(uint16_t periodMs);
    uint16_t getTickPeriod();
    uint32_t getActiveCount();

private:
    CTimerCBMgr() = default;

    struct Entry {
        Receiver* receiver = nullptr;
        uint16_t reload = 0;
        uint16_t countdown = 0;
        int32_t nextFree = -1;
    };

    std::mutex mutex_;
    std::vector<int32_t> active_;  // entry indices in the order they became active
    std::deque<Entry> entries_;
    int32_t freeHead_ = -1;
    uint16_t tickPeriodMs_ = 10;
    CMsgTimer* message_ = nullptr;  // shared by all timers, one reference held
};

}  // namespace MSGI
