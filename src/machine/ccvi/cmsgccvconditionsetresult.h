#pragma once
// Whether every item of the set counts as fulfilled.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVConditionSetResult : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVConditionSetResult)
public:
    class CMsgCCVConditionSetResultSender : public MSGI::IMsgSender {
    public:
        CMsgCCVConditionSetResultSender();
        using MSGI::IMsgSender::send;
        uint32_t send(const std::string& conditionName, bool ok);
    };

    class CMsgCCVConditionSetResultReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVConditionSetResultReceiver();
        virtual void onMsgCCVConditionSetResult(CMsgCCVConditionSetResult* message) = 0;
    };

    CMsgCCVConditionSetResult() = default;
    CMsgCCVConditionSetResult(const std::string& conditionName, bool ok);

    const char* getClassName() override { return "CMsgCCVConditionSetResult"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    const std::string& getConditionName() const { return conditionName_; }
    bool getOk() const { return ok_; }

private:
    std::string conditionName_;
    bool ok_ = false;
};

}  // namespace CCVI
