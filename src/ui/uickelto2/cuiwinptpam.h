#pragma once
// The production-test screen: its name on the skin's background until its layout exists.
#include "uickelto2/cuiwinproductscreen.h"

namespace UICKelto2 {

class CUIWinPTPAM : public CUIWinProductScreen {
public:
    explicit CUIWinPTPAM(UICI::IUISubApp* subApp) : CUIWinProductScreen(subApp, "Production test") {}
};

}  // namespace UICKelto2
