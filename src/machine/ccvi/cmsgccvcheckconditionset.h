#pragma once
// Evaluate the named condition set once; answered with CMsgCCVConditionSetResult.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVCheckConditionSet : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVCheckConditionSet)
public:
    class CMsgCCVCheckConditionSetSender : public MSGI::IMsgSender {
    public:
        CMsgCCVCheckConditionSetSender();
        using MSGI::IMsgSender::send;
        uint32_t send(const std::string& conditionName, bool query);
    };

    class CMsgCCVCheckConditionSetReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVCheckConditionSetReceiver();
        virtual void onMsgCCVCheckConditionSet(CMsgCCVCheckConditionSet* message) = 0;
    };

    CMsgCCVCheckConditionSet() = default;
    CMsgCCVCheckConditionSet(const std::string& conditionName, bool query);

    const char* getClassName() override { return "CMsgCCVCheckConditionSet"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    const std::string& getConditionName() const { return conditionName_; }
    bool getQuery() const { return query_; }

private:
    std::string conditionName_;
    bool query_ = false;
};

}  // namespace CCVI
