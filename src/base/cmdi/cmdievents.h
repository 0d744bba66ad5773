#pragma once
// Events of the script engine; each class takes its blocks from a fixed-size
// pool of its own and falls back on the heap when the pool is empty.
#include <cstdint>
#include <string>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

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

class evCMDIDoExecute : public OMTypedEvent<evCMDIDoExecute, evCMDIDoExecute_id, MMU::CEventPool<128>> {};

class evCMDINotifySuccessful
    : public OMTypedEvent<evCMDINotifySuccessful, evCMDINotifySuccessful_id, MMU::CEventPool<64>> {};

class evCMDINotifyFailed : public OMTypedEvent<evCMDINotifyFailed, evCMDINotifyFailed_id, MMU::CEventPool<64>> {};

class evCMDIWaitForTimeout : public OMTypedEvent<evCMDIWaitForTimeout, evCMDIWaitForTimeout_id, MMU::CEventPool<64>> {
public:
    explicit evCMDIWaitForTimeout(int32_t timeoutMs) : timeoutMs(timeoutMs) {}
    int32_t timeoutMs;
};

class evCMDICancelTimeout : public OMTypedEvent<evCMDICancelTimeout, evCMDICancelTimeout_id, MMU::CEventPool<64>> {};

class evCMDITerminate : public OMTypedEvent<evCMDITerminate, evCMDITerminate_id, MMU::CEventPool<64>> {};

class evCMDISetSessionVariable
    : public OMTypedEvent<evCMDISetSessionVariable, evCMDISetSessionVariable_id, MMU::CEventPool<16>> {
public:
    evCMDISetSessionVariable(const std::string& name, double value) : name(name), value(value) {}
    std::string name;
    double value;
};

class evCMDILock : public OMTypedEvent<evCMDILock, evCMDILock_id, MMU::CEventPool<8>> {};

}  // namespace CMDI
