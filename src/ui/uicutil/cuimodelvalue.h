#pragma once
// A plain value model (value 0, range 0 to 1) that a sub-application holds
// among its things: create holds it, terminate lets it go.
#include "uici/iuithing.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UICUtil {

class CUIModelValue : public UICI::IUIThing, public UIF::CUIFDefaultValueModel {
public:
    CUIModelValue() = default;

    bool create() override;
    // May delete the model when it held the last reference.
    void terminate() override;
};

}  // namespace UICUtil
