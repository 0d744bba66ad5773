#pragma once
// The main drive's hold on the upper shaft security: true after a start, false at its release.
// The channel keeps the last delivered value; the observable "USS Set" shows it.
#include <cstdint>

#include "msgi/tmessage.h"

namespace USSI {

class CMsgUSSSet : public MSGI::TMessage<CMsgUSSSet, "CMsgUSSSet", 32, MSGI::RetainsLast<bool>> {
public:
    class CMsgUSSSetSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool value);
    };
    class CMsgUSSSetReceiver : public Receiver {
    public:
        virtual void onMsgUSSSet(const CMsgUSSSet& message) = 0;
    };

    CMsgUSSSet() = default;
    explicit CMsgUSSSet(bool value) : value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUSSSetReceiver*>(receiver)->onMsgUSSSet(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Shows the value on the observable before the receivers get it.
    MSGI::Admission admit();
    bool getRetained() const { return value_; }
    bool getActivate() const { return value_; }
    // The value of the last delivered message; false before the first.
    static bool getLastActivate() { return getLast().value_or(false); }

private:
    bool value_ = false;
};

}  // namespace USSI
