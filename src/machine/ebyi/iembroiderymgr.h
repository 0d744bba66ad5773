#pragma once
// The embroidery manager's interface ("EBY").
#include "symi/isubsystemmgr.h"

namespace EBYI {

class IEmbroideryMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "EBY"; }

    static void setInstance(IEmbroideryMGR* manager);  // fatal twice or for null
    static IEmbroideryMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace EBYI
