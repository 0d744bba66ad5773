#pragma once
// Evaluate the set and keep it asserted until the requester withdraws it.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVCheckAndAssertConditionSet : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVCheckAndAssertConditionSet)
public:
    class CMsgCCVCheckAndAssertConditionSetSender : public MSGI::IMsgSender {
    public:
        CMsgCCVCheckAndAssertConditionSetSender();
        using MSGI::IMsgSender::send;
        uint32_t send(const std::string& conditionName, bool query);
    };

    class CMsgCCVCheckAndAssertConditionSetReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVCheckAndAssertConditionSetReceiver();
        virtual void onMsgCCVCheckAndAssertConditionSet(CMsgCCVCheckAndAssertConditionSet* message) = 0;
    };

    CMsgCCVCheckAndAssertConditionSet() = default;
    CMsgCCVCheckAndAssertConditionSet(const std::string& conditionName, bool query);

    const char* getClassName() override { return "CMsgCCVCheckAndAssertConditionSet"; }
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
