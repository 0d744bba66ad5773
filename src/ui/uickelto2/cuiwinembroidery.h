#pragma once
// The embroidery screens' window: it owns the root of the widget tree of all embroidery screens,
// which the layout builder makes and releaseWidgets gives up again, and it holds the screens'
// bitmap getters and named looks over the generated tables of data/ui. UI thread only.
#include <cstdint>

#include "uiceby/cuicebywinmain.h"
#include "uickelto2/cuitabletree.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFPanel;
class CUIFPresentationModel;
class CUIFStreamedBitmapProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICUtil {
class CUIModelFoot;
}

namespace UICKelto2 {

struct EbyAction;
struct EbyModelRef;

class CUIWinEmbroidery : public UICEby::CUICEbyWinMain, private CUITableTree {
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
    // Constructs the node's widget with its model; the one place that knows the widget kinds.
    UIF::CUIFWidget* constructWidget(int32_t index);
    // The creation protocol's steps up to the actions: construct, status, help id, style name,
    // look, settings, upper bound.
    UIF::CUIFWidget* makeRow(int32_t index) override;
    // A deck's card, a list's item unless the row is a plain child, else a child of the container.
    void attachRow(UIF::CUIFWidget* parent, int32_t child) override;
    // The model a row names (-1 none): a new one where the word makes one.
    UIF::CUIFPresentationModel* modelOf(int32_t ref);
    // The node's own actions (phase 0), or the select-card and scroll actions of the navigation
    // phase (1).
    void addRowActions(int32_t index, int32_t phase) override;
    UIF::IUIFActionCB* actionOf(int32_t index, const EbyAction& action);
    UIF::IUIFActionCB* setupActionOf(int32_t index, const EbyAction& action);
    // The shared foot model, fetched and held once for the tree.
    UICUtil::CUIModelFoot* footModel();
    UIF::CUIFPresentationModel* endlessModel(const EbyModelRef& ref);

    UICEby::CUICEbyApp* owner_;
    UIF::CUIFPanel* root_ = nullptr;
    // The edit screen's value and size models, made once for each tree.
    UIF::CUIFValueModel* editViewValue_ = nullptr;
    UIF::CUIFValueModel* editViewSize_ = nullptr;
    // The shared foot model, held while the tree exists.
    UICUtil::CUIModelFoot* foot_ = nullptr;
};

}  // namespace UICKelto2
