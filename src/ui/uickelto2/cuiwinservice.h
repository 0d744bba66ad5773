#pragma once
// The service screens' window: it owns the root of their widget tree, which buildWidgets makes
// from the generated tables once and releaseWidgets gives up again.
#include <cstdint>

#include "uickelto2/cuitablebuilder.h"
#include "uickelto2/uikelto2srctables.h"
#include "uicsrc/cuicsrcwinservice.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFPresentationModel;
class CUIFWidget;
class IUIFActionCB;
}  // namespace UIF

namespace UICKelto2 {

class CUISubAppService;

class CUIWinService : public UICSrc::CUICSrcWinService, private CUITableBuilder {
public:
    // Fatal for a null owner.
    explicit CUIWinService(CUISubAppService* owner);
    ~CUIWinService() override;

    // Takes the tree out of its parent at once and has the kit delete it; nothing without one.
    void releaseWidgets() override;
    // Makes the whole tree and adds it to the parent; nothing while a tree exists.
    void buildWidgets(peg::PegThing* parent);
    // The click action of the owner's touch calibration; null before the owner made it.
    UIF::IUIFActionCB* calibrateTouchAction() const;

    CUISubAppService* owner() const { return owner_; }
    UIF::CUIFWidget* rootWidget() const { return root_; }
    // The widget the builder made for a named row of the tree; null without a tree.
    UIF::CUIFWidget* widgetNamed(const char* name) const { return tableWidgetNamed(name); }

private:
    UIF::CUIFPresentationModel* modelOf(TableModel model, int32_t arg) override;
    // The action a row of the tables makes for its widget; null for an optional one the program
    // lacks (the touch calibration before its owner made it, a sound without an audio device).
    UIF::IUIFActionCB* actionOf(int32_t index, const TableAction& action) override;
    UIF::IUIFActionCB* resetToFactoryAction(int32_t scopes) const;

    CUISubAppService* owner_ = nullptr;
    UIF::CUIFWidget* root_ = nullptr;
};

}  // namespace UICKelto2
