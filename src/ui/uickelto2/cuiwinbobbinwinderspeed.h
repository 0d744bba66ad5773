#pragma once
// The bobbin-winder-speed window: an empty screen until its layout exists.
#include "uicutil/iuiwinbobbinwinderspeed.h"

namespace UICKelto2 {

class CUIWinBobbinWinderSpeed : public UICUtil::IUIWinBobbinWinderSpeed {
public:
    explicit CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model) : IUIWinBobbinWinderSpeed(model) {}

    UIF::CUIFPanel* createRootWidget() override;
};

}  // namespace UICKelto2
