#pragma once
// The window receiver a script command owns: built on the session's thread by
// the command's first execution, it hands every window message to its owner.
#include "umsi/cmsgumspositionwindowreached.h"

namespace UMSI {

template <class Owner>
class TWindowCmdReceiver : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    explicit TWindowCmdReceiver(Owner* owner) : owner_(owner) {}
    void onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached& message) override {
        owner_->onWindowMessage(message);
    }

private:
    Owner* owner_;
};

}  // namespace UMSI
