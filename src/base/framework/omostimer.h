#pragma once
// Periodic timer calling the framework's tick.
#include <cstdint>

#include "framework/ommemorymanager.h"

class OMOSTimer {
public:
    virtual ~OMOSTimer() = default;
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR
    virtual void setAffinity(uint32_t mask) = 0;
};
