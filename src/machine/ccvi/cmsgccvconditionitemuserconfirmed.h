#pragma once
// The user confirmed the item.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVConditionItemUserConfirmed
    : public MSGI::TMessage<CMsgCCVConditionItemUserConfirmed, "CMsgCCVConditionItemUserConfirmed", 32> {
public:
    class CMsgCCVConditionItemUserConfirmedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t item) { return sendNew(item); }
    };
    class CMsgCCVConditionItemUserConfirmedReceiver : public Receiver {
    public:
        virtual void onMsgCCVConditionItemUserConfirmed(const CMsgCCVConditionItemUserConfirmed& message) = 0;
    };

    CMsgCCVConditionItemUserConfirmed() = default;
    explicit CMsgCCVConditionItemUserConfirmed(int32_t item) : item_(item) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVConditionItemUserConfirmedReceiver*>(receiver)->onMsgCCVConditionItemUserConfirmed(*this);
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
