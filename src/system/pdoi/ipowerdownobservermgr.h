#pragma once
// The power-down observer's manager interface ("PDO").
#include "symi/isubsystemmgr.h"

namespace PDOI {

class IPowerDownObserver;

class IPowerDownObserverMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "PDO"; }
    uint32_t getDefaultPriority() const override { return 0; }
    // The observer, null while none exists.
    virtual IPowerDownObserver* getPowerDownObserver() = 0;

    static void setInstance(IPowerDownObserverMGR* manager);  // fatal twice or for null
    static IPowerDownObserverMGR* instance();                 // the manager or null
    static void clearInstance();
};

}  // namespace PDOI
