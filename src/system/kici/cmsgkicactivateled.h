#pragma once
// Switches one LED of the key panel. The channel keeps, per LED id, the value of
// the last delivered message; entries are never removed. The class has no pool:
// its messages come from the heap.
#include <cstdint>

#include "msgi/tmessage.h"

namespace KICI {

class CMsgKICActivateLED : public MSGI::TMessage<CMsgKICActivateLED, "CMsgKICActivateLED", 0, MSGI::KeyedBy<int32_t>,
                                                 MSGI::RetainsLast<bool>> {
public:
    class CMsgKICActivateLEDSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t ledId, bool activate) { return sendNew(ledId, activate); }
    };
    class CMsgKICActivateLEDReceiver : public Receiver {
    public:
        virtual void onMsgKICActivateLED(const CMsgKICActivateLED& message) = 0;
    };

    CMsgKICActivateLED() = default;
    CMsgKICActivateLED(int32_t ledId, bool activate) : ledId_(ledId), activate_(activate) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgKICActivateLEDReceiver*>(receiver)->onMsgKICActivateLED(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getKey() const { return ledId_; }
    bool getRetained() const { return activate_; }

    int32_t getLEDID() const { return ledId_; }
    bool getActivate() const { return activate_; }
    // The value last delivered for the LED; false before the first.
    static bool getLastLEDState(int32_t ledId) { return getLast(ledId).value_or(false); }

private:
    int32_t ledId_ = 0;
    bool activate_ = false;
};

}  // namespace KICI
