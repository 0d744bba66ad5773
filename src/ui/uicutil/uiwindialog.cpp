/*
 * Puts a caller's panel into a new dialog and hangs that dialog on a parent found at call time.
 * Both opening calls ask dialogParent first and wrap the panel only once a parent is known, so
 * after a false result the caller must not touch the panel again.
 */
#include "uicutil/uiwindialog.h"

#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifdialog.h"
#include "uif/cuifpanel.h"
#include "uuii/iuuimgr.h"

namespace UICUtil {

peg::PegThing* dialogParent() {
    if (UUII::IUUIMGR* owner = UUII::getUuiThreadOwner())
        if (UUII::IUUIWindowManager* windows = owner->getWindowManager())
            if (peg::PegThing* root = windows->rootWindow()) return root;
    return peg::getPresentationManager();
}

bool openDialog(UIF::CUIFPanel* root) {
    peg::PegThing* parent = dialogParent();
    if (parent == nullptr) {
        delete root;
        return false;
    }
    (new UIF::CUIFDialog(root))->open(parent);
    return true;
}

bool showDialog(UIF::CUIFPanel* root) {
    peg::PegThing* parent = dialogParent();
    // The modal path needs the presentation manager itself, even when the parent found is a window
    // manager's root window.
    if (parent == nullptr || peg::getPresentationManager() == nullptr) {
        delete root;
        return false;
    }
    (new UIF::CUIFDialog(root))->show(parent);
    return true;
}

void closeDialog(UIF::CUIFPanel* root) {
    if (root != nullptr) root->destroyLater();
}

}  // namespace UICUtil
