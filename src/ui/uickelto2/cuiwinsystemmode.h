#pragma once
// The system-mode window: the locked screen, the firmware update's wait screen
// and the machine-state view (observables, parameters, parameter tracks).
#include "uicutil/iuiwinsystemmode.h"

namespace UICKelto2 {

class CUIWinSystemMode : public UICUtil::IUIWinSystemMode {
public:
    static constexpr int32_t kLockedSubMode = 158;
    static constexpr int32_t kWaitSubMode = 104;
    static constexpr int32_t kDotStepTicks = 16;

    CUIWinSystemMode() = default;

    UIF::CUIFPanel* createRootWidget() override;
};

}  // namespace UICKelto2
