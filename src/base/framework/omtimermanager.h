#pragma once
// Pending timeouts ordered by due time, advanced by the framework's tick.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "framework/omheap.h"

class IExfReactive;
class OMOSMutex;
class OMOSTimer;
class OMTimeout;

class OMTimerManager {
public:
    // None before the first initialisation.
    static OMTimerManager* instance();
    // Builds and starts the manager; none (and nothing done) while it is initialised.
    static OMTimerManager* initializeTimerManager(int tickMs, int capacity, bool realTime);
    static void tickCallback(void* manager);

    bool isInitialized() const { return initialized_.load(); }
    void start();
    // Deletes the tick timer and every pending timeout; may be initialised again.
    // Until then a tick does nothing and a timeout is refused.
    void stop();
    // Inserts the timeout due at delay + now. When the heap is full, cancelled
    // timeouts are purged first and then the heap grows: no timeout is lost.
    // An exact timeout, while the tick runs on the wall clock, is sent by a
    // thread of its own when its delay has passed; the tick's clock is not
    // touched.
    bool schedule(OMTimeout* timeout);
    // Sends a due timeout to its destination.
    void action(OMTimeout* timeout);
    // Jumps the clock to the earliest live timeout's due time and processes due timeouts.
    void advanceToNextTimeout();
    uint32_t getElapsedTime() const;
    int getTick() const { return tick_; }
    int getCapacity() const;
    int getPendingCount() const;
    // Cancels every pending timeout of the reactive object.
    void cancelTimeoutsOf(IExfReactive* reactive);

    void lockHeap();
    void unlockHeap();

private:
    OMTimerManager(int tickMs, int capacity, bool realTime);
    void onTick();
    void processDueTimeouts();
    bool purgeCancelled();
    bool isWallClock() const;
    void scheduleExact(OMTimeout* timeout);
    // Under the exact lock: tells the threads of the timeouts due before until,
    // once each, that their timeout is about to come.
    void announceExact(std::chrono::steady_clock::time_point until);
    void runExact();
    void stopExact();

    using Clock = std::chrono::steady_clock;
    // The pending exact timeouts and their thread, started at the first one.
    std::mutex exactMutex_;
    std::condition_variable exactWake_;
    struct ExactEntry {
        Clock::time_point due;
        OMTimeout* timeout;
        bool announced;
    };
    std::vector<ExactEntry> exact_;
    std::thread exactThread_;
    bool exactStop_ = false;

    uint32_t now_ = 0;
    int tick_;
    bool realTime_;
    OMHeap* heap_;
    OMOSMutex* heapLock_;
    OMOSMutex* countLock_;
    OMOSTimer* tickTimer_ = nullptr;
    std::atomic<bool> initialized_{false};
};
