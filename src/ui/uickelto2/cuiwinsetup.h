#pragma once
// The setup screen's window: builds the screen's tree from the generated tables of data/ui once
// under the parent its sub-application hands it (the root with the skin's background, the start
// deck passing through the hourglass, the mode deck and the page deck with the setup pages) and
// gives it up again. Giving the shown tree up asks the parameter owners once to store their
// settings.
#include <cstdint>
#include <vector>

#include "uickelto2/cuitablebuilder.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uicstp/cuicstpwinsetup.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFPanel;
class CUIFPresentationModel;
class CUIFWidget;
class IUIFActionCB;
class IUIFBitmapProvider;
}  // namespace UIF

namespace UICKelto2 {

class CUISubAppSetup;

class CUIWinSetup : public UICStp::CUICStpWinSetup, private CUITableBuilder {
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

    // The bitmap getters of the setup screens, by index (white transparent; one getter has
    // none), and the first getter of a name, -1 for none.
    static UIF::IUIFBitmapProvider* setupBitmap(int32_t index);
    static int32_t setupBitmapIndex(const char* name);

    UIF::CUIFPanel* rootWidget() const { return root_; }
    // A widget of the tree by its name; none without the tree.
    UIF::CUIFWidget* widgetNamed(const char* name) const;

private:
    UIF::CUIFPresentationModel* modelOf(TableModel model, int32_t arg) override;
    UIF::IUIFActionCB* actionOf(int32_t index, const TableAction& action) override;
    UIF::CUIFPresentationModel* expressionModel(int32_t index);

    CUISubAppSetup* owner_ = nullptr;
    UIF::CUIFPanel* root_ = nullptr;
};

}  // namespace UICKelto2
