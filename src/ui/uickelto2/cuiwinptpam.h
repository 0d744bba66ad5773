#pragma once
// The production-test run mode's window: this product builds no widgets for it.
#include "uicsrc/cuicsrcwinservice.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFWidget;
class IUIFActionCB;
}  // namespace UIF

namespace UICKelto2 {

class CUISubAppService;

class CUIWinPTPAM : public UICSrc::CUICSrcWinService {
public:
    // Fatal for a null owner.
    explicit CUIWinPTPAM(CUISubAppService* owner);

    // Destroys a root widget, if any, and has the whole screen redrawn.
    void releaseWidgets() override;
    // Builds nothing.
    void buildWidgets(peg::PegThing* parent);
    // The click action of the owner's touch calibration; null before the owner made it.
    UIF::IUIFActionCB* calibrateTouchAction() const;

    CUISubAppService* owner() const { return owner_; }
    UIF::CUIFWidget* rootWidget() const { return root_; }

private:
    CUISubAppService* owner_ = nullptr;
    UIF::CUIFWidget* root_ = nullptr;
};

}  // namespace UICKelto2
