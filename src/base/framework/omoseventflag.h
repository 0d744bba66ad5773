#pragma once
// Auto-reset event flag.
#include <cstdint>

#include "framework/ommemorymanager.h"

class OMOSEventFlag {
public:
    virtual ~OMOSEventFlag() = default;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR
    virtual void reset() = 0;
    virtual void signal() = 0;
    // 0 when signalled (the flag is reset again), 258 on time-out; -1 waits forever.
    virtual int32_t wait(int32_t timeoutMs = -1) = 0;
};
