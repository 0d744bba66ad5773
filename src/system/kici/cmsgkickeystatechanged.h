#pragma once
// A key of the machine went down or up. Every receiver attached to the channel
// itself (a recorder, the host's message controller) gets every key-state
// message; the key-state receivers leave the channel and get only the codes
// they subscribed to. The channel keeps each code's last delivered state.
#include <cstdint>

#include "msgi/tmessage.h"

namespace KICI {

class CMsgKICKeyStateChanged
    : public MSGI::TMessage<CMsgKICKeyStateChanged, "CMsgKICKeyStateChanged", 16, MSGI::KeyedBy<int32_t>,
                            MSGI::DeliveredByKey, MSGI::RetainsLast<bool>> {
public:
    // Fewer free pool blocks than this: a key event is dropped.
    static constexpr uint32_t kReservedBlocks = 3;

    class CMsgKICKeyStateChangedSender : public Sender {
    public:
        using Sender::send;
        // Answers the serial number, 0 when the event was dropped (pool nearly empty).
        uint32_t send(int32_t keyCode, bool pressed, MSGI::IMsgReceiver* target = nullptr);
    };
    class CMsgKICKeyStateChangedReceiver : public Receiver {
    public:
        // Attached as every receiver, then detached at once: only subscribed codes arrive.
        CMsgKICKeyStateChangedReceiver();
        // With immediate, a code whose last state is pressed sends this receiver
        // one key-down at once (on the calling thread, which must be a working thread).
        void subscribeKeyCode(int32_t keyCode, bool subscribe, bool immediate);
        virtual void onMsgKICKeyStateChanged(const CMsgKICKeyStateChanged& message) = 0;
    };

    CMsgKICKeyStateChanged() = default;
    CMsgKICKeyStateChanged(int32_t keyCode, bool pressed) : keyCode_(keyCode), pressed_(pressed) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgKICKeyStateChangedReceiver*>(receiver)->onMsgKICKeyStateChanged(*this);
    }
    // The channel's own receivers first, then the code's subscribers: kept because
    // delivery by key alone would leave out the receivers that take every code.
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getKey() const { return keyCode_; }
    bool getRetained() const { return pressed_; }

    int32_t getKeyCode() const { return keyCode_; }
    bool isKeyPressed() const { return pressed_; }
    // The state last delivered for the code; false for a code never delivered.
    static bool getLastKeyState(int32_t keyCode) { return getLast(keyCode).value_or(false); }

private:
    int32_t keyCode_ = 0;
    bool pressed_ = false;
};

}  // namespace KICI
