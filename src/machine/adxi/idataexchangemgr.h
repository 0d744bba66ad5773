#pragma once
// The data exchange's manager interface ("ADX"): a subsystem manager with no
// operation of its own, published like the serial protocol's.
#include "symi/isubsystemmgr.h"

namespace ADXI {

class IDataExchangeMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "ADX"; }

    // The manager or null; declares the caller's relation to it while relations
    // are resolved.
    static IDataExchangeMGR* getInstance();
    // Fatal twice or for null; registers the manager with the system manager.
    static void setInstance(IDataExchangeMGR* manager);
    // Forgets the manager (its runner deletes it at the end of the run).
    static void clearInstance();
};

}  // namespace ADXI
