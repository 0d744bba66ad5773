#pragma once
// The service screen: its name on the skin's background until its layout exists.
#include "uickelto2/cuiwinproductscreen.h"

namespace UICKelto2 {

class CUIWinService : public CUIWinProductScreen {
public:
    explicit CUIWinService(UICI::IUISubApp* subApp) : CUIWinProductScreen(subApp, "Service") {}
};

}  // namespace UICKelto2
