#pragma once
// The fabric feed Y axis's manager interface ("FFY").
#include "symi/isubsystemmgr.h"

namespace FFYI {

class IFabricFeedYMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "FFY"; }
    uint32_t getDefaultPriority() const override { return 1; }
    static void setInstance(IFabricFeedYMGR* manager);  // fatal twice or for null
    static IFabricFeedYMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace FFYI
