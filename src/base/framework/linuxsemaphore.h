/*
 * Blocks threads until a permit is free; a negative timeout waits without limit.
 */
#pragma once
// Counting semaphore with a limit.
#include <condition_variable>
#include <mutex>

#include "framework/omossemaphore.h"

class LinuxSemaphore : public OMOSSemaphore {
public:
    LinuxSemaphore(int initialCount, int limit);
    void signal() override;
    bool wait(int32_t timeoutMs = -1) override;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    // Guarded by mutex_, and never above limit_.
    int count_;
    int limit_;
};
