#pragma once
// The builder of the windows made from generated tables: it makes each row's widget on its
// model, puts it into its parent, binds the generic verbs (card selections, set values, the
// knobs, the faders, the lists' and decks' items and scroll buttons, timed clicks, a
// parameter's edit box, a text model's edits, the recommended foot's selection) and resolves
// the generic models (decks, lists, scrolled panels, a deck's or bar graph's own value model,
// parameters, the skin's background, the machine's debug setting, the shared foot model and its
// parts); the family's own models and verbs are the window's, through modelOf and actionOf. It
// takes the tree down again and holds the shared foot model while the tree exists.
#include <cstdint>

#include "uickelto2/cuitabletree.h"
#include "uickelto2/uikelto2sewtables.h"

namespace UIF {
class CUIFPresentationModel;
class CUIFWidget;
class IUIFActionCB;
}  // namespace UIF

namespace UICI {
class CUIParameters;
class IUIWinAdapter;
}  // namespace UICI

namespace UICUtil {
class CUIModelFoot;
}

namespace peg {
class PegThing;
}

namespace UICKelto2 {

class CUITableBuilder : public CUITableTree {
public:
    // The window gives the parameters and the close action; fatal for a null one.
    CUITableBuilder(const TableSet& tables, UICI::IUIWinAdapter* window);
    virtual ~CUITableBuilder();
    CUITableBuilder(const CUITableBuilder&) = delete;
    CUITableBuilder& operator=(const CUITableBuilder&) = delete;

protected:
    // The root row's widget with its settings, the tree below it not yet made.
    UIF::CUIFWidget* buildRoot();
    // The tree below the root of buildRoot, depth first, then the actions that name other rows
    // and the pages of the HTML panels; answers the root.
    UIF::CUIFWidget* buildTree();
    // Both, the whole tree then going into the parent (shown); answers its root.
    UIF::CUIFWidget* buildInto(peg::PegThing* parent);
    // The tree out of its parent at once, when there is one: the kit deletes it, and the tree
    // below it, from its queue; its widgets forgotten and the models held for it released.
    void releaseTree();
    // Releases the shared foot model, which the tree's models held (releaseTree does).
    void releaseFootModel();
    // A model of the tables: the generic ones here, the family's by modelOf.
    UIF::CUIFPresentationModel* tableModel(TableModel model, int32_t arg);

    // The family's own models; fatal for one it does not know.
    virtual UIF::CUIFPresentationModel* modelOf(TableModel model, int32_t arg) = 0;
    // The action of one of the family's own verbs on the row's widget; null where it bound the
    // widget itself. Fatal for a verb it does not know.
    virtual UIF::IUIFActionCB* actionOf(int32_t index, const TableAction& action) = 0;

private:
    UIF::CUIFWidget* makeRow(int32_t index) override;
    // Phase 0 the row's own actions, phase 1 those that name a deck or a list.
    void addRowActions(int32_t index, int32_t phase) override;
    // An item the listItem verb bound is in its list already.
    void attachRow(UIF::CUIFWidget* parent, int32_t child) override;
    // A deck chooses its card among those it holds now.
    void childrenAttached(int32_t index) override;
    // The action of a generic verb; false for a verb of the family's own.
    bool genericAction(int32_t index, const TableAction& action, UIF::IUIFActionCB*& made);
    // The shared foot model, held from the first call until the tree is released.
    UICUtil::CUIModelFoot* footModel();
    // The cache the window's adapters come from, which the foot models follow.
    UICI::CUIParameters* footParameters();

    const TableSet& tables_;
    UICI::IUIWinAdapter* window_;
    UICUtil::CUIModelFoot* foot_ = nullptr;
};

}  // namespace UICKelto2
