#pragma once
// The embroidery screens' window: it owns the root of the widget tree of all embroidery screens,
// which the table builder makes and releaseWidgets gives up again, and it holds the screens'
// bitmap getters and named looks over the generated tables of data/ui. UI thread only.
#include <cstdint>

#include "uiceby/cuicebywinmain.h"
#include "uickelto2/cuitablebuilder.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFPanel;
class CUIFPresentationModel;
class CUIFStreamedBitmapProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICKelto2 {

class CUIWinEmbroidery : public UICEby::CUICEbyWinMain, private CUITableBuilder {
public:
    // The sub-application is not owned; null is fatal.
    explicit CUIWinEmbroidery(UICEby::CUICEbyApp* owner);
    // Leaves the tree alone: the sub-application releases it first.
    ~CUIWinEmbroidery() override;

    UICEby::CUICEbyApp* owner() const { return owner_; }
    // The root panel of the tree; the layout builder stores it once it has made the tree.
    UIF::CUIFPanel* rootWidget() const { return root_; }
    void setRootWidget(UIF::CUIFPanel* root) { root_ = root; }

    // Makes the tree from the generated rows and hands its root to the presentation manager;
    // while a tree exists it only queues a redraw of the whole screen. Nothing without a manager.
    void createWidgets(peg::PegThing* manager);
    // The widget made for a named row of the tree; null for no name or without a tree.
    UIF::CUIFWidget* widgetNamed(const char* name) const {
        return name != nullptr && *name != '\0' ? tableWidgetNamed(name) : nullptr;
    }

    // Marks the root's area for the next paint, takes the root out of its parent and destroys the
    // tree, whose widgets' timers stop with them (a running slide ends without its end action);
    // nothing without a tree.
    CUIWinEmbroidery& releaseWidgets();
    void close() override { releaseWidgets(); }

    // The bitmap getters: the shared provider of the name, white made its transparent colour on
    // every call unless the name is opaque; not retained for the caller. Null for the getter
    // without a name (index -1) and for a name that is not one of the screens' bitmaps.
    static UIF::CUIFStreamedBitmapProvider* bitmap(const char* name);
    static UIF::CUIFStreamedBitmapProvider* bitmapAt(int32_t index);
    static int32_t bitmapIndex(const char* name);  // -1 when unknown

    // The named looks: the index of a look's name (-1 when unknown), and the look applied to a
    // widget, aspect after aspect in rising states.
    static int32_t lookIndex(const char* name);
    static void applyLook(UIF::CUIFWidget* widget, int32_t look);

private:
    // The family's own models and verbs; the builder makes the rows and binds the generic ones.
    UIF::CUIFPresentationModel* modelOf(TableModel model, int32_t arg) override;
    UIF::IUIFActionCB* actionOf(int32_t index, const TableAction& action) override;
    UIF::IUIFActionCB* designActionOf(int32_t index, const TableAction& action);
    // The press, move, release and gesture actions, added to the widget itself.
    void addPositionAction(UIF::CUIFWidget* widget, const TableAction& action);
    // modelOf's models by what they show: each answers the models modelOf hands it.
    UIF::CUIFPresentationModel* controlModel(TableModel model);
    UIF::CUIFPresentationModel* catalogModel(TableModel model, int32_t arg);
    UIF::CUIFPresentationModel* parameterModel(TableModel model, int32_t arg);
    UIF::CUIFPresentationModel* viewModel(TableModel model, int32_t arg);
    UIF::CUIFPresentationModel* designModel(TableModel model, int32_t arg);
    UIF::CUIFPresentationModel* threadModel(TableModel model);
    UIF::CUIFPresentationModel* endlessModel(TableModel model, int32_t arg);

    UICEby::CUICEbyApp* owner_;
    UIF::CUIFPanel* root_ = nullptr;
    // The edit screen's value and size models, made once for each tree.
    UIF::CUIFValueModel* editViewValue_ = nullptr;
    UIF::CUIFValueModel* editViewSize_ = nullptr;
};

}  // namespace UICKelto2
