#pragma once
// The setup screen's window: builds the screen's tree once under the parent its sub-application
// hands it (the root with the skin's background, the start deck passing through the hourglass,
// the mode deck and the page deck with their cards) and gives it up again. Giving the shown tree
// up asks the parameter owners once to store their settings.
#include <cstdint>
#include <vector>

#include "uicstp/cuicstpwinsetup.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFCardDeck;
class CUIFPanel;
class CUIFWidget;
class IUIFActionCB;
class IUIFBitmapProvider;
}  // namespace UIF

namespace UICKelto2 {

class CUISubAppSetup;

class CUIWinSetup : public UICStp::CUICStpWinSetup {
public:
    // Fatal for a null owner.
    explicit CUIWinSetup(CUISubAppSetup* owner);
    ~CUIWinSetup() override;

    // Builds the tree and adds it to the parent; nothing while it exists.
    void buildSetupScreen(peg::PegThing* parent);
    // Destroys the tree; nothing without one.
    void releaseWidgets();
    void close() override { releaseWidgets(); }
    // The owner's touch calibration; none without one.
    UIF::IUIFActionCB* calibrateTouchAction() const;

    // The page frame elements of the setup pages, added to the page card: the first crumb (to
    // the main menu), a section crumb (to its deck's menu card), the page crumb sliding in, and
    // the close button (back to the previous run mode, acting on release).
    UIF::CUIFWidget* addFirstCrumb(UIF::CUIFWidget* page);
    UIF::CUIFWidget* addSectionCrumb(UIF::CUIFWidget* page, int16_t x, UIF::CUIFCardDeck* section, const char* icon);
    UIF::CUIFWidget* addPageCrumb(UIF::CUIFWidget* page, int16_t x, const char* icon);
    UIF::CUIFWidget* addCloseButton(UIF::CUIFWidget* page);

    // The bitmap getters of the setup screens, by index (white transparent; one getter has
    // none), and the first getter of a name, -1 for none.
    static UIF::IUIFBitmapProvider* setupBitmap(int32_t index);
    static int32_t setupBitmapIndex(const char* name);

    UIF::CUIFPanel* rootWidget() const { return root_; }
    // A widget of the tree by its name; none without the tree.
    UIF::CUIFWidget* widgetNamed(const char* name) const;

private:
    UIF::CUIFPanel* namedPanel(const char* name, bool container);
    UIF::CUIFCardDeck* namedDeck(const char* name, UIF::CUIFValueModel* model, int32_t cards);

    CUISubAppSetup* owner_ = nullptr;
    UIF::CUIFPanel* root_ = nullptr;
    std::vector<std::pair<const char*, UIF::CUIFWidget*>> named_;
};

}  // namespace UICKelto2
