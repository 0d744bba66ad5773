#pragma once
// The user confirmed the item.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVConditionItemUserConfirmed : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVConditionItemUserConfirmed)
public:
    class CMsgCCVConditionItemUserConfirmedSender : public MSGI::IMsgSender {
    public:
        CMsgCCVConditionItemUserConfirmedSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t item);
    };

    class CMsgCCVConditionItemUserConfirmedReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVConditionItemUserConfirmedReceiver();
        virtual void onMsgCCVConditionItemUserConfirmed(CMsgCCVConditionItemUserConfirmed* message) = 0;
    };

    CMsgCCVConditionItemUserConfirmed() = default;
    explicit CMsgCCVConditionItemUserConfirmed(int32_t item);

    const char* getClassName() override { return "CMsgCCVConditionItemUserConfirmed"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    // The item number; a message read from a stream takes it from the name.
    int32_t getConditionItem() const;
    const std::string& getConditionItemName() const { return itemName_; }

private:
    int32_t item_ = 0;
    std::string itemName_;
};

}  // namespace CCVI
