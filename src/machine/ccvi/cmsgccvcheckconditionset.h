#pragma once
// Evaluate the named condition set once; answered with CMsgCCVConditionSetResult.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVCheckConditionSet : public MSGI::TMessage<CMsgCCVCheckConditionSet, "CMsgCCVCheckConditionSet", 8> {
public:
    class CMsgCCVCheckConditionSetSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& conditionName, bool query) { return sendNew(conditionName, query); }
    };
    class CMsgCCVCheckConditionSetReceiver : public Receiver {
    public:
        virtual void onMsgCCVCheckConditionSet(const CMsgCCVCheckConditionSet& message) = 0;
    };

    CMsgCCVCheckConditionSet() = default;
    CMsgCCVCheckConditionSet(const std::string& conditionName, bool query)
        : conditionName_(conditionName), query_(query) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVCheckConditionSetReceiver*>(receiver)->onMsgCCVCheckConditionSet(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getConditionName() const { return conditionName_; }
    bool getQuery() const { return query_; }

private:
    std::string conditionName_;
    bool query_ = false;
};

}  // namespace CCVI
