#pragma once
// The setup screen: its name on the skin's background until its layout exists.
#include "uickelto2/cuiwinproductscreen.h"

namespace UICKelto2 {

class CUIWinSetup : public CUIWinProductScreen {
public:
    explicit CUIWinSetup(UICI::IUISubApp* subApp) : CUIWinProductScreen(subApp, "Setup") {}
};

}  // namespace UICKelto2
