/*
 * Shows a window of a value model's range on a fixed set of buttons. The window starts at the
 * model's minimum plus offset_, and each button works out its value from that start and its own
 * index, so scrolling only changes offset_ and refreshes the buttons. A model change first moves
 * the window until it holds the current value, then refreshes items, scroll buttons and page text.
 * While the list is hidden a change is only noted, and the show message catches up.
 */
#include "uif/cuiflist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "peg/pegrecords.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifsimpletextpresentationmodel.h"

namespace UIF {

namespace {

constexpr const char* kListSource = "cuiflist";
// "page / pages" with room for two numbers of any 32-bit value.
constexpr size_t kPageTextSize = 2 * 11 + 3 + 1;

// Shared by all lists and combined with each list's own bits in hasOption(), so a list can't
// switch off a bit that is set here.
int32_t globalOptions = 0;

// Toward zero, saturating: NaN gives 0.
int32_t trunc32(float value) { return peg::saturateToInt32(value); }

}  // namespace

// --- Items ---

CUIFList::CListItem::CListItem(int32_t index, CUIFActionButton* button, CUIFList* list)
    : index_(index), button_(button), list_(list) {
    TQX_CHECK_AS(list != nullptr && button != nullptr, kListSource);
    button->addAction(this);
}

void CUIFList::CListItem::perform(peg::PegThing*) {
    CUIFValueModel* model = list_->model();
    if (!model || !button_->presentationModel()) return;
    // With the window starting at 10, the button of index 2 sets 12; a button past the end of the
    // range sets nothing.
    const int32_t v = list_->firstIndex() + index_;
    if (v >= model->minimum() && v <= model->maximum()) model->setValue(static_cast<float>(v));
}

void CUIFList::CListItem::update() {
    CUIFValueModel* model = list_->model();
    if (!model || !button_) return;
    const int32_t v = list_->firstIndex() + index_;
    if (v < model->minimum() || v > model->maximum()) {
        button_->setModel(nullptr);
        updateCardDecks(nullptr);
        return;
    }
    CUIFPresentationModel* shown = model->modelForValue(static_cast<float>(v));
    const bool made = shown == nullptr;
    if (made) shown = new CUIFDefaultPresentationModel;
    button_->setModel(shown);
    updateCardDecks(made ? nullptr : shown);
    CUIFPresentationModel* own = button_->presentationModel();
    own->setVisible(true);
    own->setActive(static_cast<float>(v) == model->value());
}

void CUIFList::CListItem::updateCardDecks(CUIFPresentationModel* model) {
    for (peg::PegThing* child = button_->firstChild(); child; child = child->nextSibling()) {
        if (child->type() != peg::kTypeWidget) continue;
        auto* widget = static_cast<CUIFWidget*>(child);
        if (widget->widgetKind() != kCardDeck) continue;
        auto* deck = static_cast<CUIFCardDeck*>(widget);
        auto* value = dynamic_cast<CUIFValueModel*>(model);
        // A model that is itself a value model drives the deck directly. Any other, null included
        // (the cast then yields null), is wrapped so that the deck still gets a value model.
        if (!value) value = new CUIFSelectedValueModel(model, false);
        deck->setModel(value);
    }
}

CUIFList::CScrollItem::CScrollItem(int32_t direction, CUIFActionButton* button, CUIFList* list)
    : direction_(direction), button_(button), list_(list) {
    TQX_CHECK_AS(list != nullptr && button != nullptr, kListSource);
    button->addAction(this);
}

void CUIFList::CScrollItem::perform(peg::PegThing*) {
    if (direction_ == 1)
        list_->scrollBack();
    else
        list_->scrollForward();
}

void CUIFList::CScrollItem::update() {
    CUIFPresentationModel* shown = button_->presentationModel();
    if (!list_->model() || !shown) return;
    if (list_->canScrollBack() || list_->canScrollForward() || list_->hasOption(kOptionKeepScrollButtons)) {
        shown->setVisible(true);
        shown->setEnabled(direction_ == 1 ? list_->canScrollBack() : list_->canScrollForward());
    } else {
        shown->setVisible(false);
    }
}

// --- List ---

CUIFList::CUIFList(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFList(x, y, width, height, new CUIFDefaultValueModel, id, style) {}

CUIFList::CUIFList(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model, uint16_t id,
                   uint16_t style)
    : CUIFWidget(x, y, width, height, id, style) {
    addStatus(peg::kStatusStaysInFront);
    setModel(model);
}

// Everything that modelChanged() could refresh is let go before setModel(nullptr), which may still
// call it on a visible list. The page text buffer goes after the page model that was built on it.
CUIFList::~CUIFList() {
    exchangeRetained(back_, static_cast<CScrollItem*>(nullptr));
    exchangeRetained(forward_, static_cast<CScrollItem*>(nullptr));
    exchangeRetained(pageModel_, static_cast<CUIFSimpleTextPresentationModel*>(nullptr));
    delete[] pageText_;
    std::vector<CListItem*> items;
    items.swap(items_);
    for (CListItem* item : items) item->release();
    setModel(nullptr);
}

void CUIFList::setModel(CUIFValueModel* model) {
    if (model == model_) return;
    exchangeObserved(model_, model, static_cast<CUIFModelCB*>(this));
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

void CUIFList::addItem(CUIFActionButton* button) {
    // The count before the push is the new item's index, so buttons stand for consecutive values
    // in the order they are added.
    auto* item = new CListItem(itemCount(), button, this);
    item->retain();
    items_.push_back(item);
    add(button, false);
}

void CUIFList::createForwardItem(CUIFActionButton* button) {
    exchangeRetained(forward_, new CScrollItem(0, button, this));
}

void CUIFList::createBackItem(CUIFActionButton* button) { exchangeRetained(back_, new CScrollItem(1, button, this)); }

void CUIFList::setOption(int32_t bits, bool on) { options_ = on ? options_ | bits : options_ & ~bits; }

void CUIFList::setGlobalOption(int32_t bits, bool on) {
    globalOptions = on ? globalOptions | bits : globalOptions & ~bits;
}

bool CUIFList::hasOption(int32_t bits) const { return ((options_ | globalOptions) & bits) != 0; }

CUIFSimpleTextPresentationModel* CUIFList::pageTextModel() {
    if (!pageModel_) {
        // Must come first: it allocates the buffer that the new model is constructed with.
        updatePageText();
        exchangeRetained(pageModel_, new CUIFSimpleTextPresentationModel(pageText_, false));
    }
    return pageModel_;
}

int32_t CUIFList::firstIndex() { return model_ ? trunc32(model_->minimum()) + offset_ : 0; }

// True while a value lies past the last button: with range 0 to 9 and 4 items, offset 4 can still
// scroll (9 >= 8), offset 8 can't (9 < 12).
bool CUIFList::canScrollForward() { return model_ && model_->maximum() >= firstIndex() + itemCount(); }

bool CUIFList::canScrollBack() { return model_ && model_->minimum() < firstIndex(); }

int32_t CUIFList::message(const peg::PegMessage& message) {
    // The base class handles the message first, as modelChanged() does nothing but note the change
    // unless the visible status is set.
    const int32_t result = CUIFWidget::message(message);
    if (message.type == peg::kMsgShow) {
        if (updatePending_)
            modelChanged();
        else
            updateItems();
    }
    return result;
}

void CUIFList::modelChanged() {
    if (!hasStatus(peg::kStatusVisible)) {
        updatePending_ = true;
        // The next show then looks for the value's page starting from the minimum.
        offset_ = 0;
        return;
    }
    updatePending_ = false;
    CUIFWidget::modelChanged();
    if (model_) {
        const int32_t mn = trunc32(model_->minimum());
        const int32_t mx = trunc32(model_->maximum());
        // The range may have shrunk so far that the window starts beyond its end.
        if (mx < mn + offset_) offset_ = 0;
        const int32_t v = trunc32(model_->value());
        const int32_t count = itemCount();
        // A step larger than the page could jump over the value and keep the loop below swinging:
        // with 2 items, step 3 and value 2, the windows 0 to 1 and 3 to 4 both miss it.
        TQX_CHECK_AS(count >= step_, kListSource);
        // A step of 0 would never end the loop, and a value outside the range has no page to go
        // to, so the window then stays put.
        if (step_ > 0 && count > 0 && mn <= v && v <= mx) {
            for (;;) {
                if (v < mn + offset_) {
                    offset_ -= step_;
                } else if (mn + offset_ + count - 1 < v) {
                    offset_ += step_;
                } else {
                    // With 4 items from 0, step 1 and value 3, the window moves to 1 to 4, which
                    // brings the following value into view.
                    if (hasOption(kOptionShowNext) && mn + offset_ + count == v + 1) offset_ += step_;
                    break;
                }
            }
        }
    }
    updateAfterScroll();
}

void CUIFList::updateAfterScroll() {
    updateItems();
    if (back_) back_->update();
    if (forward_) forward_->update();
    if (pageModel_) updatePageText();
}

void CUIFList::updateItems() {
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->update();
}

void CUIFList::scrollForward() {
    if (!canScrollForward()) return;
    offset_ += step_;
    updateAfterScroll();
}

void CUIFList::scrollBack() {
    if (!canScrollBack()) return;
    offset_ -= step_;
    // Steps need not fit the offset: offset 1 with step 4 gives -3, which is pulled back to the
    // first value.
    if (firstIndex() < model_->minimum()) offset_ = 0;
    updateAfterScroll();
}

void CUIFList::updatePageText() {
    if (!pageText_) pageText_ = new char[kPageTextSize]();
    const int32_t count = itemCount();
    if (model_ && count > 0) {
        // A list without entries still shows its one (empty) page.
        const int32_t pages =
            std::max((trunc32(model_->maximum()) + count - trunc32(model_->minimum())) / count, int32_t{1});
        // With range 0 to 9, 4 items and offset 4, pages is (9 + 4 - 0) / 4 = 3 and page is (4 +
        // 4) / 4 = 2, shown as "2 / 3".
        const int32_t page = (count + offset_) / count;
        std::snprintf(pageText_, kPageTextSize, "%d / %d", page, pages);
    } else {
        pageText_[0] = '\0';
    }
    // The text was rewritten in place, so the observers have to be told. On the call from
    // pageTextModel() there is no model yet and nobody to notify.
    if (pageModel_) pageModel_->notifyObservers();
}

}  // namespace UIF
