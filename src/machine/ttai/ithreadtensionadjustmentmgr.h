#pragma once
// The thread tension's manager interface ("TTA").
#include "symi/isubsystemmgr.h"

namespace TTAI {

class IThreadTensionAdjustmentMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "TTA"; }
    uint32_t getDefaultPriority() const override { return 1; }
    static void setInstance(IThreadTensionAdjustmentMGR* manager);  // fatal twice or for null
    static IThreadTensionAdjustmentMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace TTAI
