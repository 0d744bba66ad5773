#pragma once
// Watches the kick-back window while a strategy needs to know where the needle is.
#include <string>

#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace USC {

class CUpperShaftControl;

class CCheckKickbackPosition : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                               public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender {
public:
    static constexpr const char* kWindow = "USC_Kickback";

    ~CCheckKickbackPosition() override;
    // Registers the window; its current state comes as the first window message.
    void watch(CUpperShaftControl* owner);
    void stopWatching();
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    bool isInWindow() const { return inWindow_; }

private:
    bool inWindow_ = false;
    std::string watched_;
    CUpperShaftControl* owner_ = nullptr;
};

}  // namespace USC
