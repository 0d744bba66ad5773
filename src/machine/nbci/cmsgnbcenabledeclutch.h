/*
 * Carries one flag from a sender to the receivers. send builds the message, and accept hands it to
 * the receiver's typed handler. No last value is kept, in contrast to messages declared with
 * RetainsLast.
 */
#pragma once
// Enables the declutching mechanism, or disables it and switches the magnet off.
#include <cstdint>

#include "msgi/tmessage.h"

namespace NBCI {

class CMsgNBCEnableDeclutch : public MSGI::TMessage<CMsgNBCEnableDeclutch, "CMsgNBCEnableDeclutch", 8> {
public:
    class CMsgNBCEnableDeclutchSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool enabled) { return sendNew(enabled); }
    };
    class CMsgNBCEnableDeclutchReceiver : public Receiver {
    public:
        virtual void onMsgNBCEnableDeclutch(const CMsgNBCEnableDeclutch& message) = 0;
    };

    CMsgNBCEnableDeclutch() = default;
    explicit CMsgNBCEnableDeclutch(bool enabled) : enabled_(enabled) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so accept must be given a receiver of this message's own type.
        static_cast<CMsgNBCEnableDeclutchReceiver*>(receiver)->onMsgNBCEnableDeclutch(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool isDeclutchEnabled() const { return enabled_; }

private:
    // A default-built message disables until its attribute is read in.
    bool enabled_ = false;
};

}  // namespace NBCI
