/*
 * Shows one page at a time under a row of equally wide tabs. The current page's client is added as
 * a child, while the others wait in pages_ until selectPage swaps them in. A press on a tab runs
 * from message through tabRect to selectPage, which exchanges the child, redraws and then raises
 * the page-select signal. Signal messages that reach a page or the notebook are handed to the
 * parent before any handling of their own.
 */
#include "peg/pegnotebook.h"

#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace peg {

namespace {

// Signals of children go on to the parent.
bool passSignal(PegThing* parent, const PegMessage& message, int32_t& result) {
    // On false the result is left untouched and the caller handles the message itself, which
    // includes signals that arrive while there is no parent.
    if (message.type < kMsgFirstSignal || message.type >= kMsgDestroy || parent == nullptr) return false;
    PegMessage passed = message;
    passed.target = parent;
    result = parent->message(passed);
    return true;
}

}  // namespace

PegNotebookPage::PegNotebookPage(PegColour fill) { colours_[kColourFill] = fill; }

int32_t PegNotebookPage::message(const PegMessage& message) {
    int32_t result = 0;
    if (passSignal(parent(), message, result)) return result;
    return PegThing::message(message);
}

void PegNotebookPage::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    screen->rectangle(this, real_, {colours_[kColourFill], colours_[kColourFill], kFillPlain}, 0);
    drawChildren();
    screen->endDraw();
}

// A page count of zero or less becomes one page. So pages_ is never empty, the division in tabRect
// has a non-zero divisor and current_ = 0 is a valid index from the start.
PegNotebook::PegNotebook(const PegRectangle& rect, uint16_t style, int32_t pageCount, uint16_t id)
    : PegThing(rect, id, style), pages_(static_cast<size_t>(pageCount > 0 ? pageCount : 1)), font_(kitFont13()) {
    signalMask_ = signalBit(kSignalPageSelect);
}

PegNotebook::~PegNotebook() {
    // The shown page goes with the children; the others are held here only.
    for (Page& page : pages_)
        if (page.client != nullptr && page.client->parent() != this) delete page.client;
}

PegRectangle PegNotebook::pageArea() const {
    return PegRectangle::of(real_.left + 4, real_.top + kTabHeight + 4, real_.right - 4, real_.bottom - 4);
}

PegRectangle PegNotebook::tabRect(int32_t page) const {
    // The division drops the remainder: 400 pixels over 3 pages give tabs 133 wide, and the last
    // column on the right belongs to no tab.
    const int32_t width = real_.width() / pageCount();
    const int32_t left = real_.left + page * width;
    return PegRectangle::of(left, real_.top, left + width - 1, real_.top + kTabHeight);
}

void PegNotebook::setTabText(int32_t page, const char* text) {
    if (page < 0 || page >= pageCount()) return;
    pages_[static_cast<size_t>(page)].text = text ? text : "";
}

const char* PegNotebook::tabText(int32_t page) const {
    if (page < 0 || page >= pageCount()) return nullptr;
    return pages_[static_cast<size_t>(page)].text.c_str();
}

void PegNotebook::setPageClient(int32_t page, PegThing* client) {
    if (page < 0 || page >= pageCount() || client == nullptr) return;
    Page& slot = pages_[static_cast<size_t>(page)];
    // The slot's former client is deleted here, so pointers to it kept elsewhere become invalid.
    // If it is being shown it is taken out of the children first, as they would otherwise keep a
    // pointer to a deleted thing.
    if (slot.client != nullptr) {
        if (slot.client->parent() == this) remove(slot.client, false);
        delete slot.client;
    }
    slot.client = client;
    client->resize(pageArea());
    // A client for another page stays without this parent until selectPage adds it.
    if (page == current_) add(client, isVisible());
}

PegThing* PegNotebook::pageClient(int32_t page) const {
    if (page < 0 || page >= pageCount()) return nullptr;
    return pages_[static_cast<size_t>(page)].client;
}

void PegNotebook::selectPage(int32_t page) {
    // Choosing the current page again does nothing and raises no signal, so a signal handler that
    // selects the same page does not start a loop.
    if (page < 0 || page >= pageCount() || page == current_) return;
    // The old page is only detached; its pointer stays in pages_ for the next time it is chosen.
    if (PegThing* shown = pages_[static_cast<size_t>(current_)].client; shown && shown->parent() == this)
        remove(shown, false);
    // Set before the signal goes out, so a handler that asks currentPage() gets the new page.
    current_ = page;
    if (PegThing* next = pages_[static_cast<size_t>(current_)].client) {
        // Fitted again on each showing, because the notebook's rectangle may have changed while
        // the page was detached.
        next->resize(pageArea());
        add(next, false);
    }
    redraw();
    checkSendSignal(kSignalPageSelect);
}

int32_t PegNotebook::message(const PegMessage& message) {
    int32_t result = 0;
    if (passSignal(parent(), message, result)) return result;
    // A press that hits no tab is also answered with 0 and does not reach PegThing.
    if (message.type == kMsgPointerDown) {
        for (int32_t page = 0; page < pageCount(); ++page) {
            if (tabRect(page).contains(message.point)) {
                selectPage(page);
                return 0;
            }
        }
        return 0;
    }
    return PegThing::message(message);
}

void PegNotebook::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    const PegColour fill = colours_[kColourFill];
    // The body's top row is also the bottom row of the tabs: with real_.top = 0 both lie at 21.
    const PegRectangle body = PegRectangle::of(real_.left, real_.top + kTabHeight, real_.right, real_.bottom);
    screen->rectangle(this, body, {colours_[kColourFrame], fill, kFillPlain}, 1);
    for (int32_t page = 0; page < pageCount(); ++page) {
        PegRectangle tab = tabRect(page);
        // Tabs other than the current one start 2 pixels lower and are filled grey, which makes
        // the current one stand out.
        if (page != current_) tab.top = clampToInt16(int64_t{tab.top} + 2);
        screen->rectangle(this, tab, {colours_[kColourFrame], page == current_ ? fill : 0xA0A0A0, kFillPlain}, 1);
        // Paints over the shared border row in the fill colour, so the current tab opens into the
        // body. It has to follow the tab's rectangle, which draws that border.
        if (page == current_)
            screen->line(this, tab.left + 1, tab.bottom, tab.right - 1, tab.bottom, {fill, fill, kFillNone}, 1);
        const std::string& text = pages_[static_cast<size_t>(page)].text;
        const int32_t w = screen->textWidth(text.c_str(), font_);
        const int32_t h = screen->textHeight(text.c_str(), font_);
        // The text is centred in the tab: a width of 100 with w = 40 leaves 30 pixels on each
        // side. Text wider than the tab gives a negative offset and starts left of it.
        screen->drawText(this,
                         {clampToInt16(int64_t{tab.left} + (tab.width() - w) / 2),
                          clampToInt16(int64_t{tab.top} + (tab.height() - h) / 2)},
                         text.c_str(), {colours_[kColourText], fill, kFillNone}, font_, -1);
    }
    drawChildren();
    screen->endDraw();
}

}  // namespace peg
