#pragma once
// The service screens' window: it owns the root of their widget tree, which buildWidgets makes
// from the generated tables once and releaseWidgets gives up again.
#include <cstdint>

#include "uickelto2/cuitabletree.h"
#include "uickelto2/uikelto2srctables.h"
#include "uicsrc/cuicsrcwinservice.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFPresentationModel;
class CUIFValueModel;
class CUIFWidget;
class IUIFActionCB;
}  // namespace UIF

namespace UICKelto2 {

class CUISubAppService;

class CUIWinService : public UICSrc::CUICSrcWinService, private CUITableTree {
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
    // When the builder adds an action: with its widget, or in the wiring phases at the end.
    enum Phase { kOwnActions, kSelections, kScrollItems };
    static Phase phaseOf(SrcVerb verb);

    UIF::CUIFWidget* makeRow(int32_t index) override;
    void addRowActions(int32_t index, int32_t phase) override;
    void attachRow(UIF::CUIFWidget* parent, int32_t child) override;
    UIF::CUIFPresentationModel* modelOf(SrcModel model, int32_t arg, const char* text);
    static UIF::CUIFValueModel* ownModelOf(UIF::CUIFWidget* widget);
    UIF::CUIFValueModel* actionModelOf(const SrcAction& a, UIF::CUIFWidget* widget);
    UIF::IUIFActionCB* actionOf(const SrcAction& a, UIF::CUIFWidget* widget);
    UIF::IUIFActionCB* resetToFactoryAction(int32_t scopes) const;
    static void bindScrollItem(UIF::CUIFWidget* target, UIF::CUIFWidget* widget, bool back);

    CUISubAppService* owner_ = nullptr;
    UIF::CUIFWidget* root_ = nullptr;
};

}  // namespace UICKelto2
