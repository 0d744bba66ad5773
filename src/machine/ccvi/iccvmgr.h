#pragma once
// The condition checks' manager interface ("CCV").
#include "symi/isubsystemmgr.h"

namespace CCVI {

class ICCVMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "CCV"; }

    static void setInstance(ICCVMGR* manager);  // fatal twice or for null
    static ICCVMGR* getInstance();              // the manager or null
    static void clearInstance();
};

}  // namespace CCVI
