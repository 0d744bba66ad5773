/*
 * Defines a message without fields, so its arrival is all it tells, together with the sender that
 * creates it and the receiver interface that accept() calls.
 */
#pragma once
// The key that toggles the needle stop position was pressed.
#include "msgi/tmessage.h"

namespace MSSI {

class CMsgMSSToggleStopPosition : public MSGI::TMessage<CMsgMSSToggleStopPosition, "CMsgMSSToggleStopPosition", 8> {
public:
    class CMsgMSSToggleStopPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgMSSToggleStopPositionReceiver : public Receiver {
    public:
        virtual void onMsgMSSToggleStopPosition(const CMsgMSSToggleStopPosition& message) = 0;
    };

    CMsgMSSToggleStopPosition() = default;

    // The cast is not checked at run time, so the receiver passed in must be a
    // CMsgMSSToggleStopPositionReceiver.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMSSToggleStopPositionReceiver*>(receiver)->onMsgMSSToggleStopPosition(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace MSSI
