#pragma once
// Disables (Set true) or allows again (Set false) the start of the main drive on
// behalf of the sending object. Delivery aggregates the requesters: receivers
// see every disable, but only the enable that withdraws the last one.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSDisableStart
    : public MSGI::TMessage<CMsgUMSDisableStart, "CMsgUMSDisableStart", 8, MSGI::RetainsLast<bool>> {
public:
    class CMsgUMSDisableStartSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool set) { return sendNew(set, this); }
        // The sender itself is the requester's identity; a sender that still
        // disables the start withdraws its disable when it goes.
        ~CMsgUMSDisableStartSender() override {
            if (isDisabling(this)) send(false);
        }
    };
    class CMsgUMSDisableStartReceiver : public Receiver {
    public:
        virtual void onMsgUMSDisableStart(const CMsgUMSDisableStart& message) = 0;
    };

    CMsgUMSDisableStart() = default;
    CMsgUMSDisableStart(bool set, const void* senderIdentity) : set_(set), senderIdentity_(senderIdentity) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSDisableStartReceiver*>(receiver)->onMsgUMSDisableStart(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // The aggregation of the requesters; a withheld message counts as taken.
    MSGI::Admission admit();
    bool getRetained() const { return set_; }

    bool getSet() const { return set_; }
    // Null for a message created by name.
    const void* getSenderIdentity() const { return senderIdentity_; }

    // The Set value of the last message handed on to the receivers; false before the first.
    static bool isStartDisabled() { return getLast().value_or(false); }
    // Whether the requester of that identity currently disables the start.
    static bool isDisabling(const void* senderIdentity);

private:
    bool set_ = false;
    const void* senderIdentity_ = nullptr;
};

}  // namespace UMSI
