#include "uif/cuifdialog.h"

#include "fatal/assertionfailed.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"

namespace UIF {

namespace {

constexpr const char* kDialogSource = "cuifdialog";
constexpr uint16_t kNoTitleNoNotify = 4;

void sendDirect(peg::PegThing* thing, uint16_t type) {
    peg::PegMessage m;
    m.type = type;
    m.target = thing;
    thing->message(m);
}

}  // namespace

CUIFDialog::CUIFDialog(peg::PegThing* content) : PegDialog(nullptr, nullptr, kNoTitleNoNotify), content_(content) {
    TQX_CHECK_AS(content != nullptr, kDialogSource);
    addStatus(peg::kStatusDialogLayer);
    setStyle(1);
    // The dialog is exactly as large as its content: a frame would push the content right and
    // down by its width and cut off the content's right and bottom edges.
    setFrameStyle(peg::kFrameNone);
    setRealRect(content->realRect());
    setClientRect(content->realRect());
    initClient();
    add(content, false);
}

void CUIFDialog::hideBelow(peg::PegThing* parent) {
    peg::PegThing* first = parent->firstChild();
    if (!first || first->hasStatus(peg::kStatusKeepsSiblingsShown)) return;
    for (peg::PegThing* child = first; child; child = child->nextSibling())
        if (child->isVisible()) sendDirect(child, peg::kMsgHide);
}

void CUIFDialog::open(peg::PegThing* parent) {
    TQX_CHECK_AS(parent != nullptr, kDialogSource);
    modal_ = false;
    hideBelow(parent);
    parent->centre(this);
    parent->add(this, true);
}

int32_t CUIFDialog::show(peg::PegThing* parent) {
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    TQX_CHECK_AS(manager != nullptr, kDialogSource);
    open(parent);
    modal_ = true;
    setRealRect(parent->realRect());
    bool gone = false;
    const int32_t result = manager->runModal(this, &gone);
    if (!gone) {
        takeOff(this, true);
        delete this;
    }
    return result;
}

peg::PegThing* CUIFDialog::takeOff(peg::PegThing* dialog, bool draw) {
    peg::PegThing* up = dialog->parent();
    if (!up) return nullptr;
    const bool topmost = up->firstChild() == dialog;
    peg::PegThing* result = up->remove(dialog, draw);
    if (topmost) {
        for (peg::PegThing* child = up->firstChild(); child; child = child->nextSibling()) {
            if (child->isVisible()) continue;
            sendDirect(child, peg::kMsgShow);
            if (child->hasStatus(peg::kStatusDialogLayer)) break;
        }
        // The shown things are drawn by the presentation manager, also when the dialog's parent
        // is a thing inside it.
        if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) {
            peg::PegMessage m;
            m.type = peg::kMsgDraw;
            peg::PegPresentationManager* manager = peg::getPresentationManager();
            m.target = manager != nullptr ? static_cast<peg::PegThing*>(manager) : up;
            queue->push(m);
        }
    }
    return result;
}

void CUIFDialog::closeAfterContent(peg::PegThing* dialog, bool modal) {
    if (modal) {
        if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) {
            peg::PegMessage m;
            m.type = peg::kMsgClose;
            m.target = dialog;
            queue->push(m);
        }
        return;
    }
    takeOff(dialog, true);
    peg::PegThing::destroy(dialog);
}

peg::PegThing* CUIFDialog::remove(peg::PegThing* child, bool draw) {
    if (child && child == content_) {
        peg::PegThing* result = PegDialog::remove(child, false);
        content_ = nullptr;
        closeAfterContent(this, modal_);
        return result;
    }
    if (child == this) return takeOff(this, draw);
    return PegDialog::remove(child, draw);
}

}  // namespace UIF
