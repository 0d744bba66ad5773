#pragma once
// The machine controller's manager interface ("MAC").
#include "symi/isubsystemmgr.h"

namespace MACI {

class IMachineController;

class IMachineControllerMGR : public SYMI::ISubSystemMGR {
public:
    virtual IMachineController* getMachineController() = 0;

    static void setInstance(IMachineControllerMGR* manager);  // fatal twice or for null
    static IMachineControllerMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace MACI
