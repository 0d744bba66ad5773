#pragma once
// The sewing screens' window: it owns the root of their widget tree, which buildSewingScreen
// makes from the generated tables and releaseWidgets gives up again.
#include <cstdint>
#include <vector>

#include "uickelto2/cuitablebuilder.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uicsew/cuicsewwin.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFDefaultValueModel;
class IUIFActionCB;
class CUIFPanel;
class CUIFPresentationModel;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

class CUIWinSewing : public UICSew::CUICSewWin, private CUITableBuilder {
public:
    // The shared models, in the order they are made.
    enum SharedModel {
        kIDialogOpenModel,
        kDisabledModel,
        kPersonalPageModel,
        kIDialogPageModel,
        kIDialogPageFlagModel
    };
    static constexpr int32_t kSharedModels = 5;

    // Fatal for a null application.
    explicit CUIWinSewing(UICSew::CUICSewApp* app);
    ~CUIWinSewing() override;

    // Makes the tree into the parent; while it exists only a redraw is queued.
    void buildSewingScreen(peg::PegThing* parent);
    // Takes the tree out of its parent at once and has the kit delete it; nothing without one.
    void releaseWidgets();
    void close() override { releaseWidgets(); }

    UIF::CUIFPanel* rootWidget() const { return root_; }
    // The widget the builder made for a named row of the tree; null without a tree.
    UIF::CUIFWidget* widgetNamed(const char* name) const;
    UIF::CUIFDefaultValueModel* sharedModel(SharedModel which) const { return shared_[which]; }

private:
    UIF::CUIFPresentationModel* modelOf(TableModel model, int32_t arg) override;
    UIF::IUIFActionCB* actionOf(int32_t index, const TableAction& action) override;
    UIF::CUIFPresentationModel* idialogModelOf(TableModel model, int32_t arg);
    UIF::CUIFPresentationModel* edgeBarModelOf(TableModel model, int32_t arg);
    UIF::CUIFPresentationModel* selectionModelOf(TableModel model, int32_t arg);
    // The combination's models and the models made of others.
    UIF::CUIFPresentationModel* combinationModel(TableModel model, int32_t arg);
    UIF::CUIFPresentationModel* expressionModel(int32_t index);
    UIF::IUIFActionCB* selectionActionOf(const TableAction& action);
    // Adds one of the combination's actions to the widget for its trigger.
    void addCombinationAction(const TableAction& action, UIF::CUIFWidget* widget);
    void makeSharedModels();
    void releaseSharedModels();
    // The named stitch views get the rows' settings, in the rows' order.
    void configureStitchViews(const SewViewRow* rows, uint16_t count);
    void applyStitchViewRow(const SewViewRow& row);

    UICSew::CUICSewApp* owner_ = nullptr;
    UIF::CUIFPanel* root_ = nullptr;
    UIF::CUIFDefaultValueModel* shared_[kSharedModels] = {};
};

}  // namespace UICKelto2
