/*
 * Shows one of several widgets at a time, the one that a value model selects. Buttons and timers
 * only change the model's value; modelChanged then swaps the child widget, so the card on show
 * follows the value whoever set it. With automatic stepping, a step timer advances the value while
 * a glide timer moves children of the current card towards the places that children with the same
 * ids have on the next card. These movements are worked out once for each card and rewound when
 * the deck is shown again.
 */
#include "uif/cuifcarddeck.h"

#include <cmath>

#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "uif/cuifbutton.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UIF {

namespace {

void setKitTimer(peg::PegThing* thing, uint16_t id, int32_t count, int32_t period) {
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->setTimer(thing, id, count, period);
}

void killKitTimer(peg::PegThing* thing, uint16_t id) {
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->killTimer(thing, id);
}

void moveTo(peg::PegThing* thing, const peg::PegRectangle& target) {
    // Both the old and the new area are invalidated; without the first call the picture at the old
    // place would stay.
    CUIFWidget::invalidateArea(thing->clipRect());
    thing->resize(target);
    CUIFWidget::invalidateArea(thing->clipRect());
}

}  // namespace

// --- Movers ---

void CUIFCardDeck::CMover::step() {
    // A mover that has finished its run starts over on the next call.
    if (count >= steps) count = 0;
    if (steps < 1) return;
    ++count;
    // The offset is always taken from the start, so rounding does not add up. With dx 10 and 4
    // steps the offsets are 2, 5, 7 and 10.
    const auto ox = static_cast<int32_t>(std::trunc(static_cast<double>(dx) * count / steps));
    const auto oy = static_cast<int32_t>(std::trunc(static_cast<double>(dy) * count / steps));
    if (ox == 0 && oy == 0) return;
    const peg::PegRectangle target = start.shifted(ox, oy);
    if (target.left == thing->realRect().left && target.top == thing->realRect().top) return;
    moveTo(thing, target);
}

void CUIFCardDeck::CMover::restore() {
    // The count is rewound even when the thing already stands at its start. A hidden thing is only
    // resized, as there is nothing on the screen to refresh.
    count = 0;
    const peg::PegRectangle& now = thing->realRect();
    if (now.left == start.left && now.top == start.top) return;
    if (thing->hasStatus(peg::kStatusVisible))
        moveTo(thing, start);
    else
        thing->resize(start);
}

// --- Cards ---

CUIFCardDeck::CCard::~CCard() {
    // The card owns its movers and its widget; the things that the movers shift are children of
    // that widget and are not deleted through them.
    for (CMover* mover : movers_) delete mover;
    delete widget_;
}

void CUIFCardDeck::CCard::prepareMovers(CCard* next, int32_t steps) {
    if (prepared_) return;
    // Set before the checks, so a card without a usable successor is not tried again either.
    prepared_ = true;
    if (!next || next == this || !widget_ || !next->widget_) return;
    const peg::PegRectangle& here = widget_->realRect();
    const peg::PegRectangle& there = next->widget_->realRect();
    for (peg::PegThing* t = widget_->firstChild(); t; t = t->nextSibling()) {
        // Children are paired by id, and id 0 takes no part. The first child of the next card with
        // the id is used.
        if (t->id() == 0) continue;
        for (peg::PegThing* s = next->widget_->firstChild(); s; s = s->nextSibling()) {
            if (s->id() != t->id()) continue;
            // The place on the next card is carried over to this card's origin. With this card at
            // 20, the next at 100 and the child there at 130, the target is 50; a child now at 30
            // gets dx 20. Sizes are not compared.
            const peg::PegRectangle target = s->realRect().shifted(here.left - there.left, here.top - there.top);
            auto* mover = new CMover;
            mover->dx = static_cast<int16_t>(target.left - t->realRect().left);
            mover->dy = static_cast<int16_t>(target.top - t->realRect().top);
            mover->steps = steps;
            mover->start = t->realRect();
            mover->thing = t;
            movers_.push_back(mover);
            break;
        }
    }
}

// --- Scroll items ---

CUIFCardDeck::CScrollItem::CScrollItem(uint8_t direction, CUIFButton* button, CUIFCardDeck* deck)
    : direction_(direction), button_(button), deck_(deck) {
    if (button_) {
        button_->addAction(this);
        updateButton();
    }
}

void CUIFCardDeck::CScrollItem::perform(peg::PegThing*) {
    if (!deck_) return;
    // Direction 1 steps back and any other value forward.
    if (direction_ == 1)
        deck_->stepBack();
    else
        deck_->stepForward();
}

void CUIFCardDeck::CScrollItem::updateButton() {
    if (!deck_ || !deck_->model() || !button_ || !button_->presentationModel()) return;
    button_->presentationModel()->setEnabled(direction_ == 1 ? deck_->canStepBack() : deck_->canStepForward());
}

// --- Deck ---

CUIFCardDeck::CUIFCardDeck(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFCardDeck(x, y, width, height, new CUIFDefaultValueModel, id, style) {}

CUIFCardDeck::CUIFCardDeck(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model, uint16_t id,
                           uint16_t style)
    : CUIFWidget(x, y, width, height, id, style) {
    addStatus(peg::kStatusStaysInFront);
    setModel(model);
}

CUIFCardDeck::~CUIFCardDeck() {
    // The cards lie apart from the deck: fetched together before they go one after another.
    for (CCard* card : cards_) __builtin_prefetch(card);
    // The buttons were given these items as actions and are not asked to drop them here, so each
    // item is detached before the deck releases its reference.
    for (CScrollItem** item : {&forward_, &back_}) {
        if (*item) (*item)->detach();
        exchangeRetained(*item, static_cast<CScrollItem*>(nullptr));
    }
    for (CScrollItem* item : replaced_) {
        item->detach();
        item->release();
    }
    replaced_.clear();
    // The widget on show is both a child of the deck and owned by its card, so it leaves the deck
    // before the cards are deleted.
    if (current_ && current_->widget() && current_->widget()->parent() == this) remove(current_->widget(), false);
    current_ = nullptr;
    dropped_ = nullptr;
    for (CCard* card : cards_) delete card;
    cards_.clear();
    // Comes last: should modelChanged still run, it finds neither a model nor cards to choose
    // from.
    setModel(nullptr);
}

void CUIFCardDeck::setModel(CUIFValueModel* model) {
    if (model == model_) return;
    exchangeObserved(model_, model, static_cast<CUIFModelCB*>(this));
    // A hidden deck does not choose a card now.
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

void CUIFCardDeck::addCard(CUIFWidget* widget, bool choose) {
    // A deck used as a card learns its holder, so that it can ask to be chosen again once it has
    // something to show.
    if (widget && widget->widgetKind() == kCardDeck) static_cast<CUIFCardDeck*>(widget)->holder_ = this;
    // The widget is only stored; it becomes a child of the deck when its card is selected. With
    // choose false, several cards can be added before one is selected.
    cards_.push_back(new CCard(widget));
    if (choose) modelChanged();
}

void CUIFCardDeck::setAutoStep(int32_t interval) {
    // Only the settings change here: the timers start when the deck receives its next show
    // message.
    autoStep_ = true;
    oneShot_ = false;
    interval_ = interval;
}

void CUIFCardDeck::setAutoStepOnce(int32_t interval) {
    autoStep_ = true;
    oneShot_ = true;
    interval_ = interval;
}

void CUIFCardDeck::createForwardItem(CUIFButton* button) {
    if (forward_) {
        // The replaced item keeps a reference in replaced_, so that the destructor can still
        // detach it; its button was given it as an action.
        forward_->retain();
        replaced_.push_back(forward_);
    }
    exchangeRetained(forward_, new CScrollItem(0, button, this));
}

void CUIFCardDeck::createBackItem(CUIFButton* button) {
    if (back_) {
        back_->retain();
        replaced_.push_back(back_);
    }
    exchangeRetained(back_, new CScrollItem(1, button, this));
}

// Stepping works in mode 0 only, where the value counts cards; in other modes both buttons are
// disabled.
bool CUIFCardDeck::canStepForward() { return model_ && mode_ == 0 && model_->maximum() > model_->value(); }
bool CUIFCardDeck::canStepBack() { return model_ && mode_ == 0 && model_->minimum() < model_->value(); }

void CUIFCardDeck::stepForward() {
    if (canStepForward()) model_->setValue(model_->value() + 1);
}

void CUIFCardDeck::stepBack() {
    if (canStepBack()) model_->setValue(model_->value() - 1);
}

bool CUIFCardDeck::isVisible() {
    return CUIFWidget::isVisible() && current_ && current_->widget() && !current_->widget()->isEmpty();
}

void CUIFCardDeck::drawFrame() {
    // An opaque card hides the deck's own frame, so the frame is drawn only with no card or a
    // transparent one.
    if (!current_ || !current_->widget() || current_->widget()->isTransparent()) CUIFWidget::drawFrame();
}

void CUIFCardDeck::updateItems() {
    if (back_) back_->updateButton();
    if (forward_) forward_->updateButton();
}

void CUIFCardDeck::modelChanged() {
    if (model_) {
        const CCard* was = current_;
        dropped_ = nullptr;
        const float v = model_->value();
        const float mn = model_->minimum();
        const float mx = model_->maximum();
        const auto n = static_cast<int32_t>(cards_.size());
        CCard* selected = nullptr;
        if (mode_ == 0) {
            // The value less the minimum is the index. With minimum 1 and three cards, 2 selects
            // the second card, 9 is held at the third and 0 selects none. 64 bits keep imin + n
            // from overflowing when the minimum is saturated.
            int64_t iv = peg::saturateToInt32(v);
            const int64_t imin = peg::saturateToInt32(mn);
            if (iv >= imin + n) iv = imin + n - 1;
            if (iv >= imin && iv - imin < n) selected = cards_[static_cast<size_t>(iv - imin)];
        } else if (mode_ == 3) {
            int32_t i = 0;
            if (mx - mn > 0) {
                // The range is split evenly among the cards: with four cards over 0 to 100, 50
                // gives index 2, and 100 gives 4, which is lowered to 3. An empty range selects
                // the first card.
                i = peg::saturateToInt32(static_cast<double>(n) * (v - mn) / (mx - mn));
                if (i >= n) i -= 1;
            }
            if (i >= 0 && i < n) selected = cards_[static_cast<size_t>(i)];
        } else {
            for (CCard* card : cards_) {
                // The other modes need an exact match with a card's own value, and the first match
                // wins. Mode 2 falls back to the last card, the rest to none.
                if (card->widget() && card->widget()->value() == v) {
                    selected = card;
                    break;
                }
            }
            if (!selected && mode_ == 2 && n > 0) selected = cards_.back();
        }
        if (selected && selected != current_) {
            if (current_ && current_->widget()) remove(current_->widget(), false);
            if (selected->widget()) add(selected->widget(), false);
            current_ = selected;
        }
        // Checked after the swap because isVisible looks at the current card: a selected card that
        // turns out empty is taken out again.
        if (current_ && (!isVisible() || !selected)) {
            if (current_->widget() && current_->widget()->parent() == this) remove(current_->widget(), false);
            current_ = nullptr;
        }
        // Remembers a card left out although the deck itself is visible. If it is a nested deck
        // that fills later, its modelChanged uses this to make the holder choose again.
        if (selected && !current_ && CUIFWidget::isVisible()) dropped_ = selected;
        if (current_ != was && hasStatus(peg::kStatusVisible)) ++cardChanges_;
        updateItems();
    }
    CUIFWidget::modelChanged();
    // Filled after the holder left this deck out: the holder chooses again.
    if (holder_ && holder_->dropped_ && holder_->dropped_->widget() == this && !isEmpty()) holder_->modelChanged();
}

void CUIFCardDeck::prepareTransition() {
    if (!current_ || !autoStep_ || !hasStatus(peg::kStatusVisible) || current_->isPrepared()) return;
    CCard* next = nullptr;
    for (size_t i = 0; i < cards_.size(); ++i) {
        if (cards_[i] != current_) continue;
        // The successor goes by the order of the cards. After the last comes the first, unless the
        // deck runs only once, in which case the last card gets no movers.
        if (i + 1 < cards_.size())
            next = cards_[i + 1];
        else if (!oneShot_)
            next = cards_.front();
        break;
    }
    // The interval doubles as the number of steps: the glide timer has period 1 and the step timer
    // this interval, so a glide takes as long as a card stays.
    current_->prepareMovers(next, interval_);
}

int32_t CUIFCardDeck::message(const peg::PegMessage& message) {
    if (!model_) return CUIFWidget::message(message);
    switch (message.type) {
        case peg::kMsgHide: {
            const int32_t result = CUIFWidget::message(message);
            if (autoStep_) {
                killKitTimer(this, kStepTimer);
                killKitTimer(this, kGlideTimer);
            }
            return result;
        }
        case peg::kMsgShow: {
            const int32_t result = CUIFWidget::message(message);
            if (autoStep_) {
                setKitTimer(this, kStepTimer, interval_, interval_);
                // Children go back to their starts before prepareTransition measures their places;
                // otherwise a half-finished glide would be taken as the start.
                for (CCard* card : cards_)
                    for (CMover* mover : card->movers()) mover->restore();
                // A looping deck begins at the minimum on each show, while a one-time run goes on
                // from the present value.
                if (!oneShot_) model_->setValue(model_->minimum());
                prepareTransition();
                bool anyMovers = false;
                for (CCard* card : cards_) anyMovers = anyMovers || !card->movers().empty();
                if (anyMovers) setKitTimer(this, kGlideTimer, 1, 1);
            }
            return result;
        }
        case peg::kMsgPointerMove: {
            const int32_t result = CUIFWidget::message(message);
            // The deck handles the move first, but the result of the card on show is the one
            // returned.
            if (current_ && current_->widget()) return current_->widget()->message(message);
            return result;
        }
        case peg::kMsgTimer:
            if (message.data == kStepTimer) {
                if (autoStep_) {
                    if (oneShot_) {
                        if (canStepForward()) {
                            // The step comes first because prepareTransition works on the current
                            // card, which the new value is to select.
                            stepForward();
                            prepareTransition();
                        } else {
                            // The run ends one tick after the maximum is reached, so the last card
                            // also gets its full interval before the timers stop.
                            killKitTimer(this, kStepTimer);
                            killKitTimer(this, kGlideTimer);
                        }
                    } else if (canStepForward()) {
                        stepForward();
                        if (canStepForward()) prepareTransition();
                    } else {
                        // At the maximum a looping deck starts again from the minimum.
                        model_->setValue(model_->minimum());
                        prepareTransition();
                    }
                    if (current_)
                        for (CMover* mover : current_->movers()) mover->reset();
                }
                // The deck's two timers end here even with automatic stepping off; any other timer
                // goes on to CUIFWidget.
                return 0;
            }
            if (message.data == kGlideTimer) {
                if (autoStep_ && current_)
                    for (CMover* mover : current_->movers()) mover->step();
                return 0;
            }
            break;
        default:
            break;
    }
    return CUIFWidget::message(message);
}

}  // namespace UIF
