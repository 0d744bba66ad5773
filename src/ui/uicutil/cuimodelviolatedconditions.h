#pragma once
// The violated machine conditions, listed for the violated-conditions window in
// the order they were reported, each item once: a value model whose i-th value
// (from 1) is the i-th condition. The user cancels all of them or confirms those
// that ask for it; fulfilled items leave the list.
#include <cstdint>
#include <string>
#include <vector>

#include "ccvi/conditionitem.h"
#include "framework/ommemorymanager.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "pari/cmsgparchangeparameter.h"
#include "uici/iuiaction.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class CUIModelViolatedConditions
    : public UICI::IUIReactiveAndMsgHandler,
      public UIF::CUIFValueModel,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
      public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver,
      public CCVI::CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr int32_t kNameLength = 99;
    static constexpr int32_t kFeedDogRaised = CCVI::eFeedDogRaised;
    static constexpr int32_t kUpperThreadInserted = CCVI::eUpperThreadInserted;
    static constexpr int32_t kLowerThreadInserted = CCVI::eLowerThreadInserted;
    static constexpr int32_t kFeedDogMonitor = 91;

    // One listed item: its value is the item's index, its text the item's name, its label the
    // name in words ("AttachEmbroideryHoop": "Attach embroidery hoop").
    class CCondition : public UIF::CUIFValueModel {
    public:
        explicit CCondition(int32_t item);
        ~CCondition() override;
        float value() override { return static_cast<float>(item_); }
        float maximum() override { return static_cast<float>(item_); }
        float minimum() override { return static_cast<float>(item_); }
        UIF::IUIFTextProvider* textProvider() override;
        UIF::IUIFTextProvider* labelText() override;
        int32_t item() const { return item_; }
        const std::string& name() const { return name_; }
        const std::string& words() const { return words_; }

    private:
        int32_t item_;
        std::string name_;
        std::string words_;
        UIF::CUIFSimpleTextProvider* text_ = nullptr;
        UIF::CUIFSimpleTextProvider* label_ = nullptr;
    };

    // 1 while a listed item asks for the user's confirmation, else 0; enabled only then.
    class CModelNeedsUserConfirmation : public UIF::CUIFValueModel {
    public:
        // Fatal for null.
        explicit CModelNeedsUserConfirmation(CUIModelViolatedConditions* model);
        float value() override;
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        bool isEnabled() override { return value() == 1; }

    private:
        CUIModelViolatedConditions* model_;
    };

    class CActionConfirmCancel : public UICI::IUIAction {
    public:
        explicit CActionConfirmCancel(CUIModelViolatedConditions* model);
        void performWithValue(float value) override;

    private:
        CUIModelViolatedConditions* model_;
    };

    class CActionConfirmOK : public UICI::IUIAction {
    public:
        explicit CActionConfirmOK(CUIModelViolatedConditions* model);
        void performWithValue(float value) override;

    private:
        CUIModelViolatedConditions* model_;
    };

    // The framework's allocation, not the small objects'.
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    explicit CUIModelViolatedConditions(OMThread* thread);
    ~CUIModelViolatedConditions() override;

    const char* getName() override { return "CUIModelViolatedConditions"; }

    bool create() override;

    float minimum() override { return 1; }
    float maximum() override { return static_cast<float>(conditions_.size()); }
    UIF::CUIFPresentationModel* modelForValue(float value) override;

    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) override;
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) override;
    void onMsgException(const MSBI::CMsgException& message) override;
    void onMsgSewLoadNewCombination(const MSBI::CMsgSewLoadNewCombination& message) override;

    // Adds or removes the item, then tells the observers.
    void update(int32_t item, bool remove);
    void cancel();
    void confirm();
    bool needsConfirmation() const;

    UICI::IUIAction* cancelAction() const { return cancel_; }
    UICI::IUIAction* okAction() const { return ok_; }
    UICI::IUIAction* confirmAction() const { return ok_; }
    CModelNeedsUserConfirmation* needsConfirmationModel() const { return needsConfirmation_; }
    size_t count() const { return conditions_.size(); }
    CCondition* at(size_t index) const { return conditions_[index]; }
    bool feedDogMonitorSwitchedOff() const { return feedDogOff_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;
    void destroyIfUnreferenced() override;

private:
    void settleUpperThread();
    void clear();

    std::vector<CCondition*> conditions_;
    CActionConfirmCancel* cancel_ = nullptr;
    CActionConfirmOK* ok_ = nullptr;
    CModelNeedsUserConfirmation* needsConfirmation_ = nullptr;
    bool feedDogOff_ = false;
    bool ending_ = false;
};

}  // namespace UICUtil
