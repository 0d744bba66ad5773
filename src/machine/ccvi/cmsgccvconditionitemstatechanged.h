#pragma once
// The current state of one condition item; keeps the last delivered state of every item.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVConditionItemStateChanged : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVConditionItemStateChanged)
public:
    class CMsgCCVConditionItemStateChangedSender : public MSGI::IMsgSender {
    public:
        CMsgCCVConditionItemStateChangedSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t item, bool fulfilled, bool needsUserConfirmation);
    };

    class CMsgCCVConditionItemStateChangedReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVConditionItemStateChangedReceiver();
        virtual void onMsgCCVConditionItemStateChanged(CMsgCCVConditionItemStateChanged* message) = 0;
    };

    CMsgCCVConditionItemStateChanged() = default;
    CMsgCCVConditionItemStateChanged(int32_t item, bool fulfilled, bool needsUserConfirmation);

    const char* getClassName() override { return "CMsgCCVConditionItemStateChanged"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    // The item number; a message read from a stream takes it from the name.
    int32_t getConditionItem() const;
    const std::string& getConditionItemName() const { return itemName_; }
    bool getFulFilled() const { return fulfilled_; }
    bool getNeedsUserConfirmation() const { return needsUserConfirmation_; }

    // The item state cache, shared by every thread.
    static bool isItemFulfilled(int32_t item);             // true when never published
    static bool needsUserConfirmation(int32_t item);       // false when never published
    static void observeItem(int32_t item, bool observed);  // fatal outside 0-68 or below 0
    static bool isItemObserved(int32_t item);
    static void setReportAllowance(int32_t item, int32_t count);
    static int32_t getReportAllowance(int32_t item);  // -1 when the item has none
    static bool takeReportAllowance(int32_t item);

private:
    int32_t item_ = 0;
    std::string itemName_;
    bool fulfilled_ = false;
    bool needsUserConfirmation_ = false;
};

}  // namespace CCVI
