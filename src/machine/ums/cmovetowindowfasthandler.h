#pragma once
// Turns one CMsgUMSMoveToWindowFast into two moves of the position controller:
// a fast run without target, then, after the counted entries into the
// deceleration window, the approach to the target window at the lower speed.
#include <cstdint>
#include <optional>

#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsmovetowindowfast.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umsi/cmsgumsresult.h"

namespace UMS {

class CMoveToWindowFastHandler : public UMSI::CMsgUMSMoveToWindowFast::CMsgUMSMoveToWindowFastReceiver,
                                 public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                                 public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                                 public UMSI::CMsgUMSResult::CMsgUMSResultReceiver {
public:
    CMoveToWindowFastHandler();
    ~CMoveToWindowFastHandler() override;

    void onMsgUMSMoveToWindowFast(const UMSI::CMsgUMSMoveToWindowFast& message) override;
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    void onMsgUMSResult(const UMSI::CMsgUMSResult& message) override;

    bool hasJob() const { return job_.has_value(); }

private:
    void finish();

    std::optional<UMSI::CMsgUMSMoveToWindowFast> job_;
    int32_t lastId_ = 0;
    uint32_t passes_ = 0;
    bool running_ = false;
};

}  // namespace UMS
