#pragma once
// The violated conditions, one card at a time, with cancel or confirm, paging
// and close; the cards show what the user has to do for each condition item.
#include "uicutil/iuiwinviolatedconditions.h"

namespace UIF {
class CUIFCardDeck;
}

namespace UICKelto2 {

class CUIWinViolatedConditions : public UICUtil::IUIWinViolatedConditions {
public:
    static constexpr int32_t kCards = 53;
    static constexpr int32_t kFootStepTicks = 16;
    static constexpr int32_t kModuleStepTicks = 12;

    explicit CUIWinViolatedConditions(UICUtil::CUIModelViolatedConditions* model) : IUIWinViolatedConditions(model) {}

    UIF::CUIFPanel* createRootWidget() override;

    // Adds one card per explained condition item (value = the item's index).
    static void addConditionCards(UIF::CUIFCardDeck* deck);
};

}  // namespace UICKelto2
