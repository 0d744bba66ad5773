#pragma once
// Re-entrant mutex: the holder may lock again and must unlock as often.
#include "framework/ommemorymanager.h"

class OMOSMutex {
public:
    virtual ~OMOSMutex() = default;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR
    virtual void lock() = 0;
    virtual void unlock() = 0;
};
