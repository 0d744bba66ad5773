#pragma once
// A product screen until its layout exists: one 800 x 480 panel on the skin's
// background image with the screen's name as its caption.
#include "uici/iuiwinadapter.h"

namespace peg {
class PegThing;
}

namespace UICI {
class IUISubApp;
}

namespace UIF {
class CUIFPanel;
}

namespace UICKelto2 {

class CUIWinProductScreen : public UICI::IUIWinAdapter {
public:
    // Fatal for a null sub-application.
    CUIWinProductScreen(UICI::IUISubApp* subApp, const char* caption);
    ~CUIWinProductScreen() override;

    // Builds the tree into the parent; nothing while it is shown.
    virtual void show(peg::PegThing* parent);
    // Destroys the tree when built.
    void close() override;

    bool isShown() const { return root_ != nullptr; }
    const char* caption() const { return caption_; }
    UICI::IUISubApp* subApp() const { return subApp_; }

private:
    UICI::IUISubApp* subApp_;
    const char* caption_;
    UIF::CUIFPanel* root_ = nullptr;
};

}  // namespace UICKelto2
