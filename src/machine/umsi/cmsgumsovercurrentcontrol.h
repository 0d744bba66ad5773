#pragma once
// Switches the current observer's sampling: fast (Start true) or slow.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSOverCurrentControl : public MSGI::TMessage<CMsgUMSOverCurrentControl, "CMsgUMSOverCurrentControl", 8> {
public:
    class CMsgUMSOverCurrentControlSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool start) { return sendNew(start); }
    };
    class CMsgUMSOverCurrentControlReceiver : public Receiver {
    public:
        virtual void onMsgUMSOverCurrentControl(const CMsgUMSOverCurrentControl& message) = 0;
    };

    CMsgUMSOverCurrentControl() = default;
    explicit CMsgUMSOverCurrentControl(bool start) : start_(start) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSOverCurrentControlReceiver*>(receiver)->onMsgUMSOverCurrentControl(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool getStart() const { return start_; }

private:
    bool start_ = false;
};

}  // namespace UMSI
