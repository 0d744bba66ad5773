#pragma once
// The base of actions that post a message on the message bus; ready when the bus is there.
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICUtil {

class CUIActionMsg : public UICI::IUIThing, public UICI::IUIAction {
public:
    // Holds a reference to itself until terminate.
    bool create() override;
    // Whether the bus is there (a record of level 1 when not).
    bool isStarted() const;
    void terminate() override;
};

// Posts a request to enter the machine's initial mode.
class CUIActionEnterInitialMode : public CUIActionMsg {
public:
    void performWithValue(float value) override;
};

}  // namespace UICUtil
