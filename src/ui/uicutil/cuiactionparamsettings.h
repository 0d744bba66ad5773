#pragma once
// The base of the actions that send layer requests to every parameter owner:
// as a thing it holds itself from create to terminate, and it is started only
// while the message bus exists.
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICUtil {

class CUIActionParamSettings : public UICI::IUIAction, public UICI::IUIThing {
public:
    bool create() override;
    // False, with an error record, while the bus manager or its bus is missing.
    virtual bool isStarted();
    void terminate() override;
};

}  // namespace UICUtil
