#pragma once
// Events of the script engine; each class takes its blocks from a fixed-size
// pool of its own and falls back on the heap when the pool is empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/omevent.h"

namespace CMDI {

enum : int16_t {
    evCMDIDoExecute_id = 7201,
    evCMDINotifySuccessful_id = 7202,
    evCMDINotifyFailed_id = 7203,
    evCMDIWaitForTimeout_id = 7204,
    evCMDICancelTimeout_id = 7205,
    evCMDITerminate_id = 7206,
    evCMDISetSessionVariable_id = 7207,
    evCMDILock_id = 7208,
};

#define CMDI_DECLARE_POOLED_EVENT_MEMORY         \
    static void* operator new(std::size_t size); \
    static void operator delete(void* address)

class evCMDIDoExecute : public OMEvent {
public:
    evCMDIDoExecute() : OMEvent(evCMDIDoExecute_id) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
};

class evCMDINotifySuccessful : public OMEvent {
public:
    evCMDINotifySuccessful() : OMEvent(evCMDINotifySuccessful_id) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
};

class evCMDINotifyFailed : public OMEvent {
public:
    evCMDINotifyFailed() : OMEvent(evCMDINotifyFailed_id) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
};

class evCMDIWaitForTimeout : public OMEvent {
public:
    explicit evCMDIWaitForTimeout(int32_t timeoutMs) : OMEvent(evCMDIWaitForTimeout_id), timeoutMs(timeoutMs) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
    int32_t timeoutMs;
};

class evCMDICancelTimeout : public OMEvent {
public:
    evCMDICancelTimeout() : OMEvent(evCMDICancelTimeout_id) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
};

class evCMDITerminate : public OMEvent {
public:
    evCMDITerminate() : OMEvent(evCMDITerminate_id) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
};

class evCMDISetSessionVariable : public OMEvent {
public:
    evCMDISetSessionVariable(const std::string& name, double value)
        : OMEvent(evCMDISetSessionVariable_id), name(name), value(value) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
    std::string name;
    double value;
};

class evCMDILock : public OMEvent {
public:
    evCMDILock() : OMEvent(evCMDILock_id) {}
    CMDI_DECLARE_POOLED_EVENT_MEMORY;
};

#undef CMDI_DECLARE_POOLED_EVENT_MEMORY

}  // namespace CMDI
