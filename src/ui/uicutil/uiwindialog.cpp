#include "uicutil/uiwindialog.h"

#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifdialog.h"
#include "uif/cuifpanel.h"

namespace UICUtil {

bool openDialog(UIF::CUIFPanel* root) {
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    if (manager == nullptr) {
        delete root;
        return false;
    }
    (new UIF::CUIFDialog(root))->open(manager);
    return true;
}

bool showDialog(UIF::CUIFPanel* root) {
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    if (manager == nullptr) {
        delete root;
        return false;
    }
    (new UIF::CUIFDialog(root))->show(manager);
    return true;
}

void closeDialog(UIF::CUIFPanel* root) {
    if (root != nullptr) root->destroyLater();
}

}  // namespace UICUtil
