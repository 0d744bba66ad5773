#pragma once
// An item is violated and needs the user's attention; delivered while its report allowance lasts.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVConditionItemViolated
    : public MSGI::TMessage<CMsgCCVConditionItemViolated, "CMsgCCVConditionItemViolated", 64> {
public:
    class CMsgCCVConditionItemViolatedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t item) { return sendNew(item); }
    };
    class CMsgCCVConditionItemViolatedReceiver : public Receiver {
    public:
        virtual void onMsgCCVConditionItemViolated(const CMsgCCVConditionItemViolated& message) = 0;
    };

    CMsgCCVConditionItemViolated() = default;
    explicit CMsgCCVConditionItemViolated(int32_t item) : item_(item) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVConditionItemViolatedReceiver*>(receiver)->onMsgCCVConditionItemViolated(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Refuses an unknown item and an item whose report allowance is used up.
    MSGI::Admission admit();

    // The item number; a message read from a stream takes it from the name.
    int32_t getConditionItem() const;
    const std::string& getConditionItemName() const { return itemName_; }

private:
    int32_t item_ = 0;
    std::string itemName_;
};

}  // namespace CCVI
