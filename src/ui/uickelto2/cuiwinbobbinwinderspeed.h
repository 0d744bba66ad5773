#pragma once
// The bobbin winder speed window: a slider, minus and plus, a value button that
// resets to the default and the knobs, all on the winding speed.
#include "uicutil/iuiwinbobbinwinderspeed.h"

namespace UICKelto2 {

class CUIWinBobbinWinderSpeed : public UICUtil::IUIWinBobbinWinderSpeed {
public:
    static constexpr int32_t kSpeed = 258;
    static constexpr float kStep = 5;
    static constexpr float kKnobSweep = 380;
    static constexpr uint16_t kHandleId = 1;
    static constexpr uint16_t kDefaultMarkerId = 2;

    explicit CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model) : IUIWinBobbinWinderSpeed(model) {}

    UIF::CUIFPanel* createRootWidget() override;
};

}  // namespace UICKelto2
