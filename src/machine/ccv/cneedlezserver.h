#pragma once
// Publishes "NeedleZPositionTop" from the main shaft's window "CCV_NeedleTop"
// (the bottom variant, "CCV_NeedleBottom", only records it). Window messages
// are taken only while the drive stands.
#include "ccv/cconditionserver.h"
#include "ccvi/conditionitem.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace CCV {

class CNeedleZServer : public CConditionServer,
                       public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                       public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    static constexpr int32_t kNeedleZPositionTop = CCVI::eNeedleZPositionTop;

    explicit CNeedleZServer(bool top);
    ~CNeedleZServer() override;

    bool isInWindow() const { return inWindow_; }
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;

private:
    const char* windowName() const { return top_ ? "CCV_NeedleTop" : "CCV_NeedleBottom"; }

    bool inWindow_ = true;
    bool top_;
};

}  // namespace CCV
