#pragma once
// Counting semaphore.
#include <cstdint>

#include "framework/ommemorymanager.h"

class OMOSSemaphore {
public:
    virtual ~OMOSSemaphore() = default;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR
    virtual void signal() = 0;
    // Negative: no limit. True when a count was obtained.
    virtual bool wait(int32_t timeoutMs = -1) = 0;
};
