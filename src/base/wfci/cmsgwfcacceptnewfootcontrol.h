#pragma once
// Pairs (Accept true) or refuses the wireless foot control "ID" (machine to
// foot-control side). "Accept" left out of a host or script text reads false.
#include <string>

#include "msgi/tmessage.h"

namespace WFCI {

class CMsgWFCAcceptNewFootControl
    : public MSGI::TMessage<CMsgWFCAcceptNewFootControl, "CMsgWFCAcceptNewFootControl", 8> {
public:
    class CMsgWFCAcceptNewFootControlSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& id, bool accept) { return sendNew(id, accept); }
    };
    class CMsgWFCAcceptNewFootControlReceiver : public Receiver {
    public:
        virtual void onMsgWFCAcceptNewFootControl(const CMsgWFCAcceptNewFootControl& message) = 0;
    };

    CMsgWFCAcceptNewFootControl() = default;
    CMsgWFCAcceptNewFootControl(const std::string& id, bool accept) : accept_(accept), id_(id) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgWFCAcceptNewFootControlReceiver*>(receiver)->onMsgWFCAcceptNewFootControl(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "ID", id_, SERI::kMayBeLeftOut);
        MSGI::addAttribute(context, "Accept", accept_, SERI::kMayBeLeftOut);
    }

    const std::string& getID() const { return id_; }
    bool isAccept() const { return accept_; }

private:
    bool accept_ = false;
    std::string id_;
};

}  // namespace WFCI
