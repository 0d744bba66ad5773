/*
 * Runs a single context help dialog around a help window: a pointer down outside the window looks
 * up the page of the element beneath and shows it. The open dialog and the page name are file
 * statics. Closing starts from the window: destroying it leads to remove(), which clears the open
 * dialog and then closes this one. draw() compares the card decks' change count to notice that the
 * screen beneath has changed.
 */
#include "uif/cuifcontexthelpdialog.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdialog.h"
#include "uif/cuifwidget.h"
#include "uif/iuifwincontexthelp.h"
#include "uif/uifscreen.h"

namespace UIF {

namespace {

constexpr const char* kHelpSource = "cuifcontexthelpdialog";

CUIFContextHelpDialog* openHelp = nullptr;
std::string helpPage;

}  // namespace

// Takes ownership of help, which the destructor deletes. Starting from the present count makes
// only later card changes matter.
CUIFContextHelpDialog::CUIFContextHelpDialog(IUIFWinContextHelp* help)
    : PegDialog(nullptr, nullptr, 4), help_(help), cardsSeen_(CUIFCardDeck::cardChanges()) {
    TQX_CHECK_AS(help != nullptr, kHelpSource);
    addStatus(peg::kStatusDialogLayer);
    setStyle(1);
    // As large as the help window and without a frame, so that the window lies where it is placed.
    setFrameStyle(peg::kFrameNone);
    if (peg::PegThing* window = help->window()) {
        setRealRect(window->realRect());
        setClientRect(window->realRect());
        initClient();
        add(window, false);
    }
}

CUIFContextHelpDialog::~CUIFContextHelpDialog() {
    if (openHelp == this) openHelp = nullptr;
    delete help_;
}

CUIFContextHelpDialog* CUIFContextHelpDialog::openDialog() { return openHelp; }
const char* CUIFContextHelpDialog::pageName() { return helpPage.c_str(); }

bool CUIFContextHelpDialog::open(peg::PegThing* parent) {
    // Opening help while it is open closes it instead. This dialog is then deleted, so after false
    // the caller must not touch it.
    if (openHelp) {
        closeContextHelp();
        delete this;
        return false;
    }
    openHelp = this;
    TQX_CHECK_AS(parent != nullptr, kHelpSource);
    modal_ = false;
    parent->centre(this);
    parent->add(this, true);
    return true;
}

int32_t CUIFContextHelpDialog::show(peg::PegThing* parent) {
    if (!open(parent)) return 0;
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    TQX_CHECK_AS(manager != nullptr, kHelpSource);
    modal_ = true;
    // Set by runModal() when the dialog went away during the run; only if it is still there may it
    // be taken off and deleted here.
    bool gone = false;
    const int32_t result = manager->runModal(this, &gone);
    if (!gone) {
        CUIFDialog::takeOff(this, true);
        delete this;
    }
    return result;
}

void closeContextHelp() {
    CUIFContextHelpDialog* dialog = CUIFContextHelpDialog::openDialog();
    if (!dialog) return;
    // The window goes through the kit; its removal closes the dialog.
    if (peg::PegThing* window = dialog->firstChild()) peg::PegThing::destroy(window);
}

void CUIFContextHelpDialog::draw() {
    // What the screen beneath shows changed: a page whose element no longer lies under its touch
    // goes, and the window takes its place again before it is drawn.
    if (const uint64_t changes = CUIFCardDeck::cardChanges(); changes != cardsSeen_) {
        cardsSeen_ = changes;
        // The lookup is repeated at the old touch point; a different page name means the element
        // asked about is no longer there.
        if (asked_ && pageAt(askedAt_) != helpPage) {
            asked_ = false;
            help_->hidePage();
        }
        help_->beneathChanged();
    }
    pegBeginDraw(this);
    if (hasStatus(peg::kStatusVisible) && firstChild()) firstChild()->draw();
    pegEndDraw();
}

peg::PegThing* CUIFContextHelpDialog::remove(peg::PegThing* child, bool draw) {
    if (child && child == firstChild() && child == help_->window()) {
        peg::PegThing* result = PegDialog::remove(child, false);
        // Cleared before the dialog is closed, so openDialog() no longer returns it from here on.
        if (openHelp == this) openHelp = nullptr;
        CUIFDialog::closeAfterContent(this, modal_);
        return result;
    }
    if (child == this) return CUIFDialog::takeOff(this, draw);
    return PegDialog::remove(child, draw);
}

int32_t CUIFContextHelpDialog::message(const peg::PegMessage& message) {
    if (message.type != peg::kMsgPointerDown) return PegDialog::message(message);
    // Pointer downs inside the help window ask for nothing.
    if (!help_->holdsPoint(message.point)) askAt(message.point);
    return 0;
}

std::string CUIFContextHelpDialog::pageAt(const peg::PegPoint& point) const {
    std::string page;
    peg::PegThing* thing = parent() ? parent()->firstChild() : nullptr;
    while (thing) {
        // A hit descends to the first child, a miss moves to the next sibling, and the walk never
        // climbs back. This dialog is passed over because it lies under the same parent and would
        // hide what is beneath.
        if (thing->clipRect().contains(point) && thing != this) {
            if (thing->type() == peg::kTypeWidget) {
                // Deeper widgets overwrite the page: a button with its own help id wins over its
                // panel, and one without keeps the panel's.
                if (const char* id = static_cast<CUIFWidget*>(thing)->helpId()) page = id;
            }
            thing = thing->firstChild();
        } else {
            thing = thing->nextSibling();
        }
    }
    return page.empty() ? std::string(kDefaultPage) : page;
}

void CUIFContextHelpDialog::askAt(const peg::PegPoint& point) {
    CUIFWidget::notifyPressObservers(nullptr);
    // Kept in the static string, so the pointers handed out below and by pageName() hold until the
    // next change to it.
    helpPage = pageAt(point);
    asked_ = true;
    askedAt_ = point;
    help_->touchedAt(point, helpPage.c_str());
    help_->showPage(helpPage.c_str());
}

}  // namespace UIF
