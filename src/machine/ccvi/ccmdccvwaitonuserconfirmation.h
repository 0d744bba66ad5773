#pragma once
// "CCmdCCVWaitOnUserConfirmation": waits until the user confirms (success) or
// cancels (failure) the item "ConditionItemName".
#include <string>

#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "cmdi/icmd.h"

namespace CCVI {

class CCmdCCVWaitOnUserConfirmation : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVWaitOnUserConfirmation";
    static void registerCreator();

    class CConfirmedReceiver : public CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver {
    public:
        explicit CConfirmedReceiver(CCmdCCVWaitOnUserConfirmation* owner);  // fatal without an owner
        void onMsgCCVConditionItemUserConfirmed(const CMsgCCVConditionItemUserConfirmed& message) override;

    private:
        CCmdCCVWaitOnUserConfirmation* owner_;
    };
    class CCancelledReceiver : public CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledReceiver {
    public:
        explicit CCancelledReceiver(CCmdCCVWaitOnUserConfirmation* owner);  // fatal without an owner
        void onMsgCCVConditionItemUserCancelled(const CMsgCCVConditionItemUserCancelled& message) override;

    private:
        CCmdCCVWaitOnUserConfirmation* owner_;
    };

    CCmdCCVWaitOnUserConfirmation() = default;
    ~CCmdCCVWaitOnUserConfirmation() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onAnswer(int32_t item, bool confirmed);

private:
    std::string conditionItemName_;
    CConfirmedReceiver* confirmed_ = nullptr;
    CCancelledReceiver* cancelled_ = nullptr;
};

}  // namespace CCVI
