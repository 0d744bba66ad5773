#pragma once
// The system-mode window: an empty screen until its layout exists.
#include "uicutil/iuiwinsystemmode.h"

namespace UICKelto2 {

class CUIWinSystemMode : public UICUtil::IUIWinSystemMode {
public:
    CUIWinSystemMode() = default;

    UIF::CUIFPanel* createRootWidget() override;
};

}  // namespace UICKelto2
