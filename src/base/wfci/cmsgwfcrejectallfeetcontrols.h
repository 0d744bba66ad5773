#pragma once
// Refuses every wireless foot control (machine to foot-control side).
#include "msgi/tmessage.h"

namespace WFCI {

class CMsgWFCRejectAllFeetControls
    : public MSGI::TMessage<CMsgWFCRejectAllFeetControls, "CMsgWFCRejectAllFeetControls", 8> {
public:
    class CMsgWFCRejectAllFeetControlsSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgWFCRejectAllFeetControlsReceiver : public Receiver {
    public:
        virtual void onMsgWFCRejectAllFeetControls(const CMsgWFCRejectAllFeetControls& message) = 0;
    };

    CMsgWFCRejectAllFeetControls() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgWFCRejectAllFeetControlsReceiver*>(receiver)->onMsgWFCRejectAllFeetControls(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace WFCI
