#pragma once
// The length measurement's manager interface ("LMS").
#include "symi/isubsystemmgr.h"

namespace LMSI {

class ILengthMeasurementSystemMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "LMS"; }
    uint32_t getDefaultPriority() const override { return 5; }

    static void setInstance(ILengthMeasurementSystemMGR* manager);  // fatal twice or for null
    static ILengthMeasurementSystemMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace LMSI
