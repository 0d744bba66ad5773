#pragma once
// Asks the system for a run mode, or for its end, through the message bus.
#include <cstdint>

#include "uici/iuithing.h"

namespace UICKelto2 {

class CUIChangeRunMode : public UICI::IUIThing {
public:
    bool create() override { return true; }
    // Fatal without a system manager.
    bool resolveRelations() override;
    // Deletes the object.
    void terminate() override;

    // 0 sewing, 1 embroidery, 2 service, 3 setup (sub-mode 1), 4 production test,
    // 6 stitch regulator (sub-mode 6); any other value sends nothing.
    void changeRunMode(int32_t runMode);
    void terminateSystem();
};

}  // namespace UICKelto2
