#pragma once
// The needle-bar clutch's manager interface ("NBC").
#include "symi/isubsystemmgr.h"

namespace NBCI {

class INeedleBarClutchMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "NBC"; }
    uint32_t getDefaultPriority() const override { return 13; }
    static void setInstance(INeedleBarClutchMGR* manager);  // fatal twice or for null
    static INeedleBarClutchMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace NBCI
