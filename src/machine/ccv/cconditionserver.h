#pragma once
// Base of the condition item servers: each turns one input of the machine
// into the published state of one condition item.
#include "ccvi/cmsgccvconditionitemstatechanged.h"

namespace CCV {

class CConditionServer : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    ~CConditionServer() override = default;

protected:
    void publish(int32_t item, bool fulfilled, bool needsUserConfirmation) {
        send(item, fulfilled, needsUserConfirmation);
    }
};

}  // namespace CCV
