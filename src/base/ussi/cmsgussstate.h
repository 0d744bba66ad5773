#pragma once
// Whether the upper shaft security allows the main motor to start ("Active").
// The channel keeps the last delivered value; the observable "USS State" shows it.
#include <cstdint>

#include "msgi/tmessage.h"

namespace USSI {

class CMsgUSSState : public MSGI::TMessage<CMsgUSSState, "CMsgUSSState", 32, MSGI::RetainsLast<bool>> {
public:
    class CMsgUSSStateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool value);
    };
    class CMsgUSSStateReceiver : public Receiver {
    public:
        virtual void onMsgUSSState(const CMsgUSSState& message) = 0;
    };

    CMsgUSSState() = default;
    explicit CMsgUSSState(bool value) : value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUSSStateReceiver*>(receiver)->onMsgUSSState(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Shows the value on the observable before the receivers get it.
    MSGI::Admission admit();
    bool getRetained() const { return value_; }
    bool getActive() const { return value_; }
    // The value of the last delivered message; false before the first.
    static bool getLastActive() { return getLast().value_or(false); }

private:
    bool value_ = false;
};

}  // namespace USSI
