#pragma once
// Runs the execution framework deterministically inside a test: a manual tick,
// the main thread's queue dispatched on the test thread, worker threads
// drained through barrier events, and a teardown that ends the framework.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/manualtick.h"

namespace testsupport {

class FrameworkHarness {
public:
    // Installs the manual tick and initialises the framework with it.
    explicit FrameworkHarness(int tickMs = 10, int maxTimers = 100);
    // Ends the framework (when end() was not called yet).
    ~FrameworkHarness();
    FrameworkHarness(const FrameworkHarness&) = delete;
    FrameworkHarness& operator=(const FrameworkHarness&) = delete;

    // n ticks of the framework clock, each followed by drain().
    void advance(uint32_t ticks = 1);
    // Dispatches every pending event of every framework thread until all are
    // idle: the main thread's queue on the test thread (while it wraps it),
    // worker threads by waiting for a barrier event behind their queue.
    void drain();
    // Ends the framework, removes the manual tick, installs again the tick-timer
    // factory that was there before the first harness, and checks that every
    // memory pool got its blocks back.
    void end();

    platform::ManualTick& tick() { return tick_; }

    // Lines naming pools with blocks still in use; none when all are back.
    using PoolCheck = std::vector<std::string> (*)();
    // Replaces the pool check run by end() (none: the default check, which
    // asks the memory pools' registry when the test program contains it).
    static void setPoolCheck(PoolCheck check);
    // Run by end() before the pool check: what gives back the blocks that
    // process-wide tables keep between cases (the message channels' reset).
    using BeforePoolCheck = void (*)();
    static void setBeforePoolCheck(BeforePoolCheck hook);

private:
    platform::ManualTick tick_;
    bool ended_ = false;
};

}  // namespace testsupport
