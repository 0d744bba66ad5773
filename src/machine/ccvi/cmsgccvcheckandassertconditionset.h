#pragma once
// Evaluate the set and keep it asserted until the requester withdraws it.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVCheckAndAssertConditionSet
    : public MSGI::TMessage<CMsgCCVCheckAndAssertConditionSet, "CMsgCCVCheckAndAssertConditionSet", 8> {
public:
    class CMsgCCVCheckAndAssertConditionSetSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& conditionName, bool query) { return sendNew(conditionName, query); }
    };
    class CMsgCCVCheckAndAssertConditionSetReceiver : public Receiver {
    public:
        virtual void onMsgCCVCheckAndAssertConditionSet(const CMsgCCVCheckAndAssertConditionSet& message) = 0;
    };

    CMsgCCVCheckAndAssertConditionSet() = default;
    CMsgCCVCheckAndAssertConditionSet(const std::string& conditionName, bool query)
        : conditionName_(conditionName), query_(query) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVCheckAndAssertConditionSetReceiver*>(receiver)->onMsgCCVCheckAndAssertConditionSet(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getConditionName() const { return conditionName_; }
    bool getQuery() const { return query_; }

private:
    std::string conditionName_;
    bool query_ = false;
};

}  // namespace CCVI
