#pragma once
// The pedal of a wireless foot control was pressed (foot-control side to machine).
#include <string>

#include "msgi/tmessage.h"

namespace WFCI {

class CMsgWFCNewFootControlPedalPressed
    : public MSGI::TMessage<CMsgWFCNewFootControlPedalPressed, "CMsgWFCNewFootControlPedalPressed", 8> {
public:
    class CMsgWFCNewFootControlPedalPressedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& id) { return sendNew(id); }
    };
    class CMsgWFCNewFootControlPedalPressedReceiver : public Receiver {
    public:
        virtual void onMsgWFCNewFootControlPedalPressed(const CMsgWFCNewFootControlPedalPressed& message) = 0;
    };

    CMsgWFCNewFootControlPedalPressed() = default;
    explicit CMsgWFCNewFootControlPedalPressed(const std::string& id) : id_(id) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgWFCNewFootControlPedalPressedReceiver*>(receiver)->onMsgWFCNewFootControlPedalPressed(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "ID", id_, SERI::kMayBeLeftOut);
    }

    const std::string& getID() const { return id_; }

private:
    std::string id_;
};

}  // namespace WFCI
