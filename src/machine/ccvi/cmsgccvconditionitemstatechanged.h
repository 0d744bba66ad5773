#pragma once
// The current state of one condition item; the channel keeps the last delivered state of every item, and a state
// that equals it is not delivered again.
#include <algorithm>
#include <cstdint>
#include <string>

#include "ccvi/conditionitems.h"
#include "msgi/tmessage.h"

namespace CCVI {

// What the channel keeps of an item's last delivered state.
struct CItemState {
    bool fulfilled = false;
    bool needsUserConfirmation = false;
    bool operator==(const CItemState&) const = default;
};

// A start announces about one state per condition item (71 messages with the
// shipped data), and a slow or loaded machine may deliver none of them before
// the last is sent: the pool holds twice the items, never fewer than 30 blocks,
// so a start stays clear of the pool's low mark however late delivery runs.
inline constexpr uint16_t kItemStatePoolSize = std::max<uint16_t>(30, 2 * kConditionItemCount);

class CMsgCCVConditionItemStateChanged
    : public MSGI::TMessage<CMsgCCVConditionItemStateChanged, "CMsgCCVConditionItemStateChanged", kItemStatePoolSize,
                            MSGI::KeyedBy<int32_t>, MSGI::RetainsLast<CItemState>> {
public:
    class CMsgCCVConditionItemStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t item, bool fulfilled, bool needsUserConfirmation) {
            return sendNew(item, fulfilled, needsUserConfirmation);
        }
    };
    class CMsgCCVConditionItemStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgCCVConditionItemStateChanged(const CMsgCCVConditionItemStateChanged& message) = 0;
    };

    CMsgCCVConditionItemStateChanged() = default;
    CMsgCCVConditionItemStateChanged(int32_t item, bool fulfilled, bool needsUserConfirmation)
        : item_(item), fulfilled_(fulfilled), needsUserConfirmation_(needsUserConfirmation) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVConditionItemStateChangedReceiver*>(receiver)->onMsgCCVConditionItemStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Refuses an unknown item; withholds a state equal to the item's last one.
    MSGI::Admission admit();
    int32_t getKey() const { return getConditionItem(); }
    CItemState getRetained() const { return {fulfilled_, needsUserConfirmation_}; }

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

// The message's channel, compiled once (cmsgccvconditionitemstatechanged.cpp).
extern template class MSGI::TMsgChannel<int32_t, CCVI::CItemState, false>;
