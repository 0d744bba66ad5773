#pragma once
// Keeps the start disable that other parts set with CMsgUMSDisableStart and
// tells the position controller whether a start may pass.
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"

namespace UMS {

class CDisableStartManager : public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartReceiver,
                             public UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultSender {
public:
    // A disable is answered: State 1 while a start that passed has not ended, else 0.
    void onMsgUMSDisableStart(const UMSI::CMsgUMSDisableStart& message) override;
    // Marks the start as let through unless disabled; answers the disable.
    bool checkStart() {
        if (!disabled_) started_ = true;
        return disabled_;
    }
    void clearStarted() { started_ = false; }
    bool isDisabled() const { return disabled_; }
    bool isStarted() const { return started_; }

private:
    bool started_ = false;
    bool disabled_ = false;
};

}  // namespace UMS
