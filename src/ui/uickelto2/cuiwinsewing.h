#pragma once
// The sewing screen: its name on the skin's background until its layout exists.
#include "uickelto2/cuiwinproductscreen.h"

namespace UICKelto2 {

class CUIWinSewing : public CUIWinProductScreen {
public:
    explicit CUIWinSewing(UICI::IUISubApp* subApp) : CUIWinProductScreen(subApp, "Sewing") {}
};

}  // namespace UICKelto2
