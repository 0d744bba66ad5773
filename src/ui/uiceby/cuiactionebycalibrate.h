#pragma once
// Asks the embroidery module to calibrate itself.
#include "ebyi/cmsgebycalibratemodule.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICEby {

class CUIActionEbyCalibrate : public UICI::IUIThing,
                              public UICI::IUIAction,
                              public EBYI::CMsgEBYCalibrateModule::CMsgEBYCalibrateModuleSender {
public:
    bool create() override;
    void terminate() override;
    bool isStarted() { return true; }
    void performWithValue(float value) override;
};

}  // namespace UICEby
