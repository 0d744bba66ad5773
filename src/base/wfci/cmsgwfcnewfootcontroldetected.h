#pragma once
// A new wireless foot control was detected (foot-control side to machine).
#include <string>

#include "msgi/tmessage.h"

namespace WFCI {

class CMsgWFCNewFootControlDetected
    : public MSGI::TMessage<CMsgWFCNewFootControlDetected, "CMsgWFCNewFootControlDetected", 8> {
public:
    class CMsgWFCNewFootControlDetectedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& id) { return sendNew(id); }
    };
    class CMsgWFCNewFootControlDetectedReceiver : public Receiver {
    public:
        virtual void onMsgWFCNewFootControlDetected(const CMsgWFCNewFootControlDetected& message) = 0;
    };

    CMsgWFCNewFootControlDetected() = default;
    explicit CMsgWFCNewFootControlDetected(const std::string& id) : id_(id) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgWFCNewFootControlDetectedReceiver*>(receiver)->onMsgWFCNewFootControlDetected(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "ID", id_, SERI::kMayBeLeftOut);
    }

    const std::string& getID() const { return id_; }

private:
    std::string id_;
};

}  // namespace WFCI
