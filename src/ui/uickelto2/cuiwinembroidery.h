#pragma once
// The embroidery screen: its name on the skin's background until its layout exists.
#include "uickelto2/cuiwinproductscreen.h"

namespace UICKelto2 {

class CUIWinEmbroidery : public CUIWinProductScreen {
public:
    explicit CUIWinEmbroidery(UICI::IUISubApp* subApp) : CUIWinProductScreen(subApp, "Embroidery") {}
};

}  // namespace UICKelto2
