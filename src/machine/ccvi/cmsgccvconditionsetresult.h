#pragma once
// Whether every item of the set counts as fulfilled.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVConditionSetResult : public MSGI::TMessage<CMsgCCVConditionSetResult, "CMsgCCVConditionSetResult", 8> {
public:
    class CMsgCCVConditionSetResultSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& conditionName, bool ok) { return sendNew(conditionName, ok); }
    };
    class CMsgCCVConditionSetResultReceiver : public Receiver {
    public:
        virtual void onMsgCCVConditionSetResult(const CMsgCCVConditionSetResult& message) = 0;
    };

    CMsgCCVConditionSetResult() = default;
    CMsgCCVConditionSetResult(const std::string& conditionName, bool ok) : conditionName_(conditionName), ok_(ok) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVConditionSetResultReceiver*>(receiver)->onMsgCCVConditionSetResult(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getConditionName() const { return conditionName_; }
    bool getOk() const { return ok_; }

private:
    std::string conditionName_;
    bool ok_ = false;
};

}  // namespace CCVI
