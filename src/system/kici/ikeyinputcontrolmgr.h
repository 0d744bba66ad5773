#pragma once
// The key input control's manager interface ("KIC") and the control's handle.
#include "symi/isubsystemmgr.h"

namespace KICI {

// A typed handle of the key input control; it has no operations.
class IKeyInputControl {};

class IKeyInputControlMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "KIC"; }
    uint32_t getDefaultPriority() const override { return 11; }
    // The control, null before the create phase.
    virtual IKeyInputControl* getKeyInputControl() = 0;

    static void registerInstance(IKeyInputControlMGR* manager);  // fatal twice or for null
    static IKeyInputControlMGR* instance();                      // the manager or null
    static void clearInstance();
};

}  // namespace KICI
