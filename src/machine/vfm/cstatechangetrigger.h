#pragma once
// The callbacks that a state observer's functions fire: an enter trigger
// reports an entry, an exit trigger an exit to the observer's entry.
#include <cstdint>

#include "vfm/ivirtualfunctioncb.h"

namespace VFM {

class CStateObserverEntry;

class CStateChangeTrigger : public IVirtualFunctionCB {
public:
    int32_t getDelegatorIndex() override { return delegatorIndex_; }
    void setDelegatorIndex(int32_t index) override { delegatorIndex_ = index; }
    int32_t getFunctionId() const { return functionId_; }
    CStateObserverEntry* getObserverEntry() const { return entry_; }

protected:
    CStateChangeTrigger(int32_t functionId, CStateObserverEntry* entry) : functionId_(functionId), entry_(entry) {}

    int32_t delegatorIndex_ = 0;
    int32_t functionId_;
    CStateObserverEntry* entry_;
};

class CStateEnterTrigger : public CStateChangeTrigger {
public:
    CStateEnterTrigger(int32_t functionId, CStateObserverEntry* entry) : CStateChangeTrigger(functionId, entry) {}
    bool execute() override;
};

class CStateExitTrigger : public CStateChangeTrigger {
public:
    CStateExitTrigger(int32_t functionId, CStateObserverEntry* entry) : CStateChangeTrigger(functionId, entry) {}
    bool execute() override;
};

}  // namespace VFM
