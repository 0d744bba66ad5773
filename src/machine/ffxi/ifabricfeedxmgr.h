#pragma once
// The fabric feed X axis's manager interface ("FFX").
#include "symi/isubsystemmgr.h"

namespace FFXI {

class IFabricFeedXMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "FFX"; }
    uint32_t getDefaultPriority() const override { return 1; }
    static void setInstance(IFabricFeedXMGR* manager);  // fatal twice or for null
    static IFabricFeedXMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace FFXI
