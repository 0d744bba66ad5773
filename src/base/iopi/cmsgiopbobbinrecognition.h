/*
 * Carries one flag from a sender to its receivers: send builds the message, accept passes it to
 * the receiver's handler, and describeAttributes exposes the flag under its attribute name.
 */
#pragma once
// Whether a bobbin was recognised.
#include "msgi/tmessage.h"

namespace IOPI {

class CMsgIOPBobbinRecognition : public MSGI::TMessage<CMsgIOPBobbinRecognition, "CMsgIOPBobbinRecognition", 8> {
public:
    class CMsgIOPBobbinRecognisedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool recognised) { return sendNew(recognised); }
    };
    class CMsgIOPBobbinRecognisedReceiver : public Receiver {
    public:
        virtual void onMsgIOPBobbinRecognition(const CMsgIOPBobbinRecognition& message) = 0;
    };

    CMsgIOPBobbinRecognition() = default;
    explicit CMsgIOPBobbinRecognition(bool recognised) : recognised_(recognised) {}

    // The cast is unchecked, so the receiver has to be a CMsgIOPBobbinRecognisedReceiver; the
    // behaviour is undefined for another type.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgIOPBobbinRecognisedReceiver*>(receiver)->onMsgIOPBobbinRecognition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "BobbinRecognised", recognised_);
    }

    bool isBobbinRecognised() const { return recognised_; }

private:
    bool recognised_ = false;
};

}  // namespace IOPI
