#pragma once
// The user cancelled an item of the set.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVConditionSetUserCancelled
    : public MSGI::TMessage<CMsgCCVConditionSetUserCancelled, "CMsgCCVConditionSetUserCancelled", 8> {
public:
    class CMsgCCVConditionSetUserCancelledSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& conditionName) { return sendNew(conditionName); }
    };
    class CMsgCCVConditionSetUserCancelledReceiver : public Receiver {
    public:
        virtual void onMsgCCVConditionSetUserCancelled(const CMsgCCVConditionSetUserCancelled& message) = 0;
    };

    CMsgCCVConditionSetUserCancelled() = default;
    explicit CMsgCCVConditionSetUserCancelled(const std::string& conditionName) : conditionName_(conditionName) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVConditionSetUserCancelledReceiver*>(receiver)->onMsgCCVConditionSetUserCancelled(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getConditionName() const { return conditionName_; }

private:
    std::string conditionName_;
};

}  // namespace CCVI
