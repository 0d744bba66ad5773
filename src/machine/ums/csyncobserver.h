#pragma once
// Waits for the encoder's synchronisation (index) event and then synchronises
// the windows once; without the event, polls the sync input every 20 ms.
// Bound to the main drive's thread, as the windows are.
#include <string>

#include "framework/omreactive.h"
#include "iopi/iinterruptcb.h"
#include "msgi/cmsgtimer.h"
#include "ums/umsevents.h"

namespace IOPI {
class IDigitalInput;
}

namespace UMS {

class CWindowEncoderManager;

class CSyncObserver : public OMReactive, public IOPI::IInterruptCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    CSyncObserver(CWindowEncoderManager* manager, const std::string& inputName);
    ~CSyncObserver() override;

    // In the point's context: fill and queue the preallocated event.
    void onInterruptData(int32_t value, bool forward) override;
    void onInterrupt() override;
    int takeEvent(IExfEvent* event) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    bool isSyncSeen() const { return seen_; }

private:
    bool seen_ = false;
    evUMSEncoder* event_;
    CWindowEncoderManager* manager_;
    IOPI::IDigitalInput* input_ = nullptr;
};

}  // namespace UMS
