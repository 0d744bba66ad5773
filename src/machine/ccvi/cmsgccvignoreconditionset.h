#pragma once
// Withdraws the requester's check-and-assert of the set.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVIgnoreConditionSet : public MSGI::TMessage<CMsgCCVIgnoreConditionSet, "CMsgCCVIgnoreConditionSet", 8> {
public:
    class CMsgCCVIgnoreConditionSetSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& conditionName) { return sendNew(conditionName); }
    };
    class CMsgCCVIgnoreConditionSetReceiver : public Receiver {
    public:
        virtual void onMsgCCVIgnoreConditionSet(const CMsgCCVIgnoreConditionSet& message) = 0;
    };

    CMsgCCVIgnoreConditionSet() = default;
    explicit CMsgCCVIgnoreConditionSet(const std::string& conditionName) : conditionName_(conditionName) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVIgnoreConditionSetReceiver*>(receiver)->onMsgCCVIgnoreConditionSet(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getConditionName() const { return conditionName_; }

private:
    std::string conditionName_;
};

}  // namespace CCVI
