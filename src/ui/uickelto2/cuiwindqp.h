#pragma once
// The stitch-regulator screen: its name on the skin's background until its layout exists.
#include "uickelto2/cuiwinproductscreen.h"

namespace UICKelto2 {

class CUIWinDQP : public CUIWinProductScreen {
public:
    explicit CUIWinDQP(UICI::IUISubApp* subApp) : CUIWinProductScreen(subApp, "Stitch regulator") {}
};

}  // namespace UICKelto2
