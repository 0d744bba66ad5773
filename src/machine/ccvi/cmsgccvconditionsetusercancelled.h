#pragma once
// The user cancelled an item of the set.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVConditionSetUserCancelled : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVConditionSetUserCancelled)
public:
    class CMsgCCVConditionSetUserCancelledSender : public MSGI::IMsgSender {
    public:
        CMsgCCVConditionSetUserCancelledSender();
        using MSGI::IMsgSender::send;
        uint32_t send(const std::string& conditionName);
    };

    class CMsgCCVConditionSetUserCancelledReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVConditionSetUserCancelledReceiver();
        virtual void onMsgCCVConditionSetUserCancelled(CMsgCCVConditionSetUserCancelled* message) = 0;
    };

    CMsgCCVConditionSetUserCancelled() = default;
    explicit CMsgCCVConditionSetUserCancelled(const std::string& conditionName);

    const char* getClassName() override { return "CMsgCCVConditionSetUserCancelled"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    const std::string& getConditionName() const { return conditionName_; }

private:
    std::string conditionName_;
};

}  // namespace CCVI
