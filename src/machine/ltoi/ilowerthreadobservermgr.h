#pragma once
// The lower-thread observer's manager interface ("LTO").
#include "symi/isubsystemmgr.h"

namespace LTOI {

class ILowerThreadObserver;

class ILowerThreadObserverMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "LTO"; }
    uint32_t getDefaultPriority() const override { return 15; }
    bool isShareable() const override { return true; }
    // The observer; null before the subsystem is created.
    virtual ILowerThreadObserver* getLowerThreadObserver() const = 0;

    static void setInstance(ILowerThreadObserverMGR* manager);  // fatal twice or for null
    static ILowerThreadObserverMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace LTOI
