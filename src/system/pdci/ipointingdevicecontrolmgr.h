#pragma once
// The pointing device's manager interface ("PDC"). No manager exists in this
// build: instance() answers null.
#include "symi/isubsystemmgr.h"

namespace PDCI {

class ITouchControl;

class IPointingDeviceControlMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "PDC"; }
    // The pointing device itself (no caller in this build).
    virtual void* getPointingDevice() = 0;
    // The touch controller, or null.
    virtual ITouchControl* getTouchControl() = 0;

    static void registerInstance(IPointingDeviceControlMGR* manager);  // fatal twice or for null
    static IPointingDeviceControlMGR* instance();                      // the manager or null
    static void clearInstance();
};

}  // namespace PDCI
