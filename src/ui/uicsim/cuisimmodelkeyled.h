#pragma once
// A lamp of the frame: active while the machine has its key LED switched on. Off until the first
// request for its LED arrives.
#include <cstdint>

#include "kici/cmsgkicactivateled.h"
#include "uif/cuifpresentationmodel.h"

namespace UICSim {

class CUISimModelKeyLED : public UIF::CUIFPresentationModel,
                          public KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
public:
    explicit CUISimModelKeyLED(int32_t ledId) : ledId_(ledId) {}

    bool isActive() override { return state_; }
    void onMsgKICActivateLED(const KICI::CMsgKICActivateLED& message) override;

    int32_t ledId() const { return ledId_; }

private:
    bool state_ = false;
    int32_t ledId_;
};

}  // namespace UICSim
