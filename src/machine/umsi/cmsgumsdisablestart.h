#pragma once
// Disables (Set true) or allows again (Set false) the start of the main drive on
// behalf of the sending object. Delivery aggregates the requesters: receivers
// see every disable, but only the enable that withdraws the last one.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace UMSI {

class CMsgUMSDisableStart : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgUMSDisableStart)
public:
    class CMsgUMSDisableStartSender : public MSGI::IMsgSender {
    public:
        CMsgUMSDisableStartSender();
        // A sender that still disables the start withdraws its disable.
        ~CMsgUMSDisableStartSender() override;
        using MSGI::IMsgSender::send;
        // The sender itself is the requester's identity.
        uint32_t send(bool set);
    };

    class CMsgUMSDisableStartReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgUMSDisableStartReceiver();
        virtual void onMsgUMSDisableStart(const CMsgUMSDisableStart& message) = 0;
    };

    CMsgUMSDisableStart() = default;
    CMsgUMSDisableStart(bool set, const void* senderIdentity) : set_(set), senderIdentity_(senderIdentity) {}

    const char* getClassName() override { return "CMsgUMSDisableStart"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    // The aggregation of the requesters; true for a withheld message.
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    bool getSet() const { return set_; }
    // Null for a message created by name.
    const void* getSenderIdentity() const { return senderIdentity_; }

    // The Set value of the last message handed on to the receivers; false before the first.
    static bool isStartDisabled();
    // Whether the requester of that identity currently disables the start.
    static bool isDisabling(const void* senderIdentity);

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

private:
    bool set_ = false;
    const void* senderIdentity_ = nullptr;
};

}  // namespace UMSI
