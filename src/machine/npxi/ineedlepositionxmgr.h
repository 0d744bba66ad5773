#pragma once
// The needle position X axis's manager interface ("NPX").
#include "symi/isubsystemmgr.h"

namespace NPXI {

class INeedlePositionXMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "NPX"; }
    uint32_t getDefaultPriority() const override { return 1; }
    static void setInstance(INeedlePositionXMGR* manager);  // fatal twice or for null
    static INeedlePositionXMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace NPXI
