#pragma once
// The user cancelled instead of putting the item right.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVConditionItemUserCancelled
    : public MSGI::TMessage<CMsgCCVConditionItemUserCancelled, "CMsgCCVConditionItemUserCancelled", 32> {
public:
    class CMsgCCVConditionItemUserCancelledSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t item) { return sendNew(item); }
    };
    class CMsgCCVConditionItemUserCancelledReceiver : public Receiver {
    public:
        virtual void onMsgCCVConditionItemUserCancelled(const CMsgCCVConditionItemUserCancelled& message) = 0;
    };

    CMsgCCVConditionItemUserCancelled() = default;
    explicit CMsgCCVConditionItemUserCancelled(int32_t item) : item_(item) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVConditionItemUserCancelledReceiver*>(receiver)->onMsgCCVConditionItemUserCancelled(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // The item number; a message read from a stream takes it from the name.
    int32_t getConditionItem() const;
    const std::string& getConditionItemName() const { return itemName_; }

private:
    int32_t item_ = 0;
    std::string itemName_;
};

}  // namespace CCVI
