#pragma once
// A lamp of the frame: active while the machine has its key LED switched on. Off until the first
// request for its LED arrives. The requests are taken on the sender's thread, so that a busy UI
// thread holds no message of the LED pool; the observers are told on the thread that made the
// lamp.
#include <atomic>
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omwaitingevent.h"
#include "kici/cmsgkicactivateled.h"
#include "uif/cuifpresentationmodel.h"

namespace UICSim {

class CUISimModelKeyLED : public UIF::CUIFPresentationModel,
                          public KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
public:
    explicit CUISimModelKeyLED(int32_t ledId);
    ~CUISimModelKeyLED() override;

    bool isActive() override { return state_.load(); }
    void onMsgKICActivateLED(const KICI::CMsgKICActivateLED& message) override;

    int32_t ledId() const { return ledId_; }

private:
    // Tells the lamp's observers on the lamp's thread.
    class CNotifier : public OMReactive {
    public:
        CNotifier(CUISimModelKeyLED* owner, OMThread* thread) : OMReactive(thread), owner_(owner) {}
        int takeEvent(IExfEvent* event) override;

    private:
        CUISimModelKeyLED* owner_;
    };

    std::atomic<bool> state_{false};
    int32_t ledId_;
    OMWaitingEvent pending_;
    CNotifier notifier_;
};

}  // namespace UICSim
