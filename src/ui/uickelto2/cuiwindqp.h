#pragma once
// The stitch-regulator screen of run mode 6: a sewing window that holds the screen's widget tree
// while its sub-application is initialised. createWidgets builds the tree from the generated
// tables; releaseWidgets gives it up again.
#include <cstdint>

#include "uickelto2/cuitablebuilder.h"
#include "uicsew/cuicsewwin.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFPresentationModel;
class CUIFWidget;
class IUIFActionCB;
}  // namespace UIF

namespace UICKelto2 {

class CUIWinDQP : public UICSew::CUICSewWin, private CUITableBuilder {
public:
    // Fatal for a null sub-application.
    explicit CUIWinDQP(UICSew::CUICSewApp* subApp);
    // Leaves a tree alone: the sub-application releases it first.
    ~CUIWinDQP() override;

    // Invalidates the root, has the kit destroy it and forgets it; nothing without a tree.
    void releaseWidgets();
    // Builds the tree into the parent; while a tree exists only a redraw is queued.
    void createWidgets(peg::PegThing* parent);
    void close() override { releaseWidgets(); }

    UICSew::CUICSewApp* subApp() const { return subApp_; }
    UIF::CUIFWidget* rootWidget() const { return root_; }
    // The first widget built for a named row of the tables; null without a tree.
    UIF::CUIFWidget* widgetNamed(const char* name) const { return tableWidgetNamed(name); }

private:
    UIF::CUIFPresentationModel* modelOf(TableModel model, int32_t arg) override;
    UIF::IUIFActionCB* actionOf(int32_t index, const TableAction& action) override;
    // The model of the expression at that index of kDqpModelExprs; null for -1.
    UIF::CUIFPresentationModel* expressionModel(int32_t index);
    void configureStitchView();

    UICSew::CUICSewApp* subApp_ = nullptr;
    UIF::CUIFWidget* root_ = nullptr;
};

}  // namespace UICKelto2
