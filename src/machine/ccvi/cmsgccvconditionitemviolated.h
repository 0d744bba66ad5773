#pragma once
// An item is violated and needs the user's attention; delivered while its report allowance lasts.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVConditionItemViolated : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVConditionItemViolated)
public:
    class CMsgCCVConditionItemViolatedSender : public MSGI::IMsgSender {
    public:
        CMsgCCVConditionItemViolatedSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t item);
    };

    class CMsgCCVConditionItemViolatedReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVConditionItemViolatedReceiver();
        virtual void onMsgCCVConditionItemViolated(CMsgCCVConditionItemViolated* message) = 0;
    };

    CMsgCCVConditionItemViolated() = default;
    explicit CMsgCCVConditionItemViolated(int32_t item);

    const char* getClassName() override { return "CMsgCCVConditionItemViolated"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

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
