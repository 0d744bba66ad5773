#pragma once
// The presser-foot pressure manager's interface ("PFP").
#include "symi/isubsystemmgr.h"

namespace PFPI {

class IPresserFootPressureMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "PFP"; }
    uint32_t getDefaultPriority() const override { return 22; }

    static void setInstance(IPresserFootPressureMGR* manager);  // fatal twice or for null
    static IPresserFootPressureMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace PFPI
