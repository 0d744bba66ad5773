#pragma once
// The sewing controller's manager interface ("SWC").
#include <cstdint>

#include "symi/isubsystemmgr.h"

namespace SWCI {

class ISewingControllerMGR : public SYMI::ISubSystemMGR {
public:
    // True from the entry into sewing to its exit.
    virtual bool isSewingModeActive() = 0;
    // True while sewing is silent during a passing standby sub-mode.
    virtual bool isSilent() = 0;
    // Whether a run mode and sub-mode count as standby (sewing turns silent)
    // or as sewing (silent sewing resumes).
    virtual bool isStandbyMode(int32_t runMode, int32_t subMode) = 0;
    virtual bool isSewingMode(int32_t runMode, int32_t subMode) = 0;

    static void setInstance(ISewingControllerMGR* manager);  // fatal twice or for null
    static ISewingControllerMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace SWCI
