/*
 * Draws widgets from their model and visual aspects, runs the actions bound to their messages and
 * gathers the areas to redraw. A model change enters through modelChanged, which shows, hides or
 * invalidates the widget; invalidate queues its clip area in a small list shared by the widgets,
 * and flushInvalidArea draws that list in one pass. draw takes the aspect for the visual state and
 * lays frame, background, content, icon, text and caption, handing on the room left over. The
 * opacity queries read the same aspect, so covered faces can be skipped. The shared list has no
 * lock.
 */
#include "uif/cuifwidget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fatal/assertionfailed.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegscreen.h"
#include "uif/cuifactionpostoactioncb.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiffontprovider.h"
#include "uif/iuifnumericvalueprovider.h"
#include "uif/iuiftextprovider.h"
#include "uif/uifscreen.h"

namespace UIF {

namespace {

constexpr const char* kWidgetSource = "cuifwidget";

// The areas waiting to be drawn: a few rectangles, so that areas far apart (a widget that
// slides and a light of the frame) are not drawn as the one rectangle around them.
constexpr size_t kPendingAreas = 4;
// Entries 0 to pendingCount - 1 are in use. Their order means nothing: a merge moves the last
// entry into the gap.
peg::PegRectangle pending[kPendingAreas];
size_t pendingCount = 0;
// While set, flushInvalidArea draws nothing and even an immediate invalidate is queued.
bool flushHeld = false;

// 64 bits, as the product of two sides built from 16-bit coordinates can pass the 32-bit range.
int64_t sizeOf(const peg::PegRectangle& r) { return r.isEmpty() ? 0 : int64_t{r.width()} * r.height(); }

// Whether the rectangle around both is no larger than the two apart.
bool joins(const peg::PegRectangle& a, const peg::PegRectangle& b) {
    // Two 10 x 10 squares side by side make 20 x 10 = 200, no more than 100 + 100, and join. With
    // a gap of 10 between them it would be 30 x 10 = 300, so they stay apart.
    return sizeOf(a.unite(b)) <= sizeOf(a) + sizeOf(b);
}

// A static inside the function is built at the first call, so an observer can be added from
// another file's static initialisation.
std::vector<IUIFActionCB*>& pressObservers() {
    static std::vector<IUIFActionCB*> observers;
    return observers;
}

// Null and repeated actions are ignored, so an action is held once per list with one retain, which
// removeFrom or releaseAll gives back.
template <class L, class A>
void addTo(L& list, A* action) {
    if (!action || std::find(list.begin(), list.end(), action) != list.end()) return;
    action->retain();
    list.push_back(action);
}

template <class L, class A>
void removeFrom(L& list, A* action) {
    if (!action) return;
    auto it = std::find(list.begin(), list.end(), action);
    if (it == list.end()) return;
    // Taken out of the list before the release, which may destroy the action: the list must not
    // hold a dead pointer meanwhile.
    list.erase(it);
    action->release();
}

// The list is emptied into a local one first, so code that a release sets off finds the widget's
// list empty and not half released.
template <class A>
void releaseAll(CUIFWidget::ActionList<A>& list) {
    CUIFWidget::ActionList<A> taken;
    list.moveTo(taken);
    for (A* action : taken) action->release();
}

// visualState adds 1 for a disabled widget, so the disabled states are the odd ones and state - 1
// is the enabled twin.
bool isDisabledState(int32_t state) { return state == 1 || state == 3 || state == 5; }

// A kit colour of one colour for lines, texts and fills.
peg::PegColourSet colourSet(uint32_t line, uint32_t fill, uint8_t flags) { return {line, fill, flags}; }

// How far wrapped lines keep from a face's sides: its frame and some room beside it.
constexpr int32_t kFarSideMargin = 5;

}  // namespace

// --- Timed actions ---

CUIFWidget::CActionTimed::CActionTimed(int32_t delayMs, int32_t periodMs, IUIFActionCB* action)
    : delay_(std::max(1, delayMs / 50)), period_(std::max(0, periodMs / 50)) {
    TQX_CHECK_AS(action != nullptr, kWidgetSource);
    exchangeRetained(action_, action);
}

// The timer names carrier_, a part of this object, as its target, so it has to be killed before
// the memory goes.
CUIFWidget::CActionTimed::~CActionTimed() {
    stop();
    exchangeRetained(action_, static_cast<IUIFActionCB*>(nullptr));
}

void CUIFWidget::CActionTimed::perform(peg::PegThing*) {
    // delay_ and period_ count units of 50 ms, rounded down: 120 ms gives 2, while 30 ms gives 1
    // as a delay, which is the least, but 0 as a period.
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->setTimer(&carrier_, kTimerId, delay_, period_);
}

void CUIFWidget::CActionTimed::stop() {
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->killTimer(&carrier_, kTimerId);
}

int32_t CUIFWidget::CActionTimed::Carrier::message(const peg::PegMessage& message) {
    if (message.type == peg::kMsgTimer && message.data == kTimerId) {
        // A timed action is performed with a null sender, so it can't find the widget through its
        // argument.
        if (owner_->action_) owner_->action_->perform(nullptr);
        return 0;
    }
    return PegThing::message(message);
}

// --- Construction ---

CUIFWidget::CUIFWidget(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : PegThing({}, id, style), height_(height), x_(x), y_(y), width_(width) {
    // Named with its class because virtual calls made in a constructor don't reach a derived
    // class's override.
    CUIFWidget::computeClientRect();
    // freeResources relies on this type when it casts a child to CUIFWidget without a further
    // check.
    setType(peg::kTypeWidget);
}

CUIFWidget::~CUIFWidget() {
    // The aspects lie apart from the widget: their first lines are fetched together, not one
    // miss after another as each is released.
    for (CUIFVisualAspect* aspect : aspects_) __builtin_prefetch(aspect);
    // draw registers the widget with the bitmaps it shows; those registrations have to end before
    // the widget does, or a later bitmap change would be reported to freed memory.
    unregisterBitmaps(this, nullptr);
    releaseAll(clickActions_);
    releaseAll(gestureActions_);
    releaseAll(hideActions_);
    releaseAll(pressActions_);
    releaseAll(releaseActions_);
    releaseAll(moveActions_);
    releaseAll(showActions_);
    TUIFSmallList<CUIFVisualAspect*, 6> aspects;
    // Moved to a local list before the releases, for the same reason as in releaseAll.
    aspects_.moveTo(aspects);
    for (CUIFVisualAspect* aspect : aspects) aspect->release();
    if (timed_) {
        CActionTimed* timed = timed_;
        timed_ = nullptr;
        timed->release();
    }
}

// x_ and y_ count from the parent's client corner: at 10, 5 in a parent whose client area starts
// at 100, 50, the widget starts at 110, 55. The parent's rectangles must be up to date first. The
// clip is cut to the parent's clip, while real_ and client_ keep the full size.
void CUIFWidget::computeClientRect() {
    peg::PegRectangle rect = peg::PegRectangle::sized(x_, y_, width_, height_);
    if (PegThing* up = parent()) rect = rect.shifted(up->clientRect().left, up->clientRect().top);
    real_ = client_ = clip_ = rect;
    if (PegThing* up = parent()) clip_ = clip_.intersect(up->clipRect());
    // What covers what depends on these rectangles, so answers kept from before no longer hold.
    forgetCovers();
}

// --- Messages ---

int32_t CUIFWidget::message(const peg::PegMessage& message) {
    switch (message.type) {
        case peg::kMsgHide: {
            const int32_t result = PegThing::message(message);
            // If the model had hidden the widget, modelChanged ran the hide actions already, or
            // the show actions never ran. The flag is then just cleared, so that show and hide
            // actions stay in pairs.
            if (!hiddenByModel_)
                performHideActions();
            else
                hiddenByModel_ = false;
            unregisterBitmaps(this, nullptr);
            return result;
        }
        case peg::kMsgShow:
            // setPosition stores the new corner without touching the rectangles; showing the
            // widget is one point where they catch up.
            computeClientRect();
            if (isVisible()) {
                performShowActions();
            } else {
                // Shown by its parent but hidden by its model: the widget gets an area that ends
                // before it starts and so takes no room. The show actions wait until modelChanged
                // finds the model visible.
                hiddenByModel_ = true;
                const peg::PegRectangle empty{real_.left, real_.top, static_cast<int16_t>(real_.left - 1),
                                              static_cast<int16_t>(real_.top - 1)};
                real_ = client_ = clip_ = empty;
                forgetCovers();
            }
            return PegThing::message(message);
        case peg::kMsgPointerMove: {
            const bool pressed = message.data == 1;
            CUIFPosition position{message.user[0], message.user[1], message.point.x, message.point.y, pressed};
            // Moves without a press are passed on as they come; moves with a press only while this
            // widget holds the capture.
            if (!pressed || hasStatus(peg::kStatusHasCapture)) performMoveActions(position);
            if (pressed && position.dx != 0) pointerDragged(this, nullptr, true, position.dx);
            return PegThing::message(message);
        }
        case peg::kMsgPointerDown:
            // Asked without a particular bitmap. A press toggles the animations unless the
            // widget's style name opts out.
            if (showsPlayPauseDecoration(nullptr)) toggleAnimations(this, nullptr);
            return PegThing::message(message);
        default:
            break;
    }
    if (peg::isGestureMessage(message.type)) {
        // The capture keeps the rest of the gesture coming to this widget when the fingers leave
        // its area.
        if (message.type == peg::kMsgZoomBegin || message.type == peg::kMsgRotateBegin ||
            message.type == peg::kMsgPanBegin)
            capturePointer();
        // Captures may have piled up over several begin messages, so they are released until the
        // status is gone.
        if (message.type == peg::kMsgZoomEnd || message.type == peg::kMsgRotateEnd || message.type == peg::kMsgPanEnd)
            while (hasStatus(peg::kStatusHasCapture)) releasePointer();
        const CUIFGesture gesture{message.user[0], message.user[1], message.type - 41,
                                  message.point.x, message.point.y, message.dataAsFloat()};
        for (IUIFActionGestureCB* action : gestureActions_) action->perform(this, gesture);
        // Gesture messages end here and are not given to the base class.
        return 0;
    }
    return PegThing::message(message);
}

// Posts a message instead of deleting at once, so a widget can ask for its own end from an action
// while its methods are still running. Without a message queue nothing happens.
void CUIFWidget::destroyLater() {
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) {
        peg::PegMessage m;
        m.type = peg::kMsgDestroy;
        m.target = this;
        queue->push(m);
    }
}

// --- Model ---

void CUIFWidget::modelChanged() {
    // A widget that isn't on screen needs no update: the show message asks the model again.
    if (!hasStatus(peg::kStatusVisible)) return;
    if (isVisible()) {
        if (hiddenByModel_) {
            hiddenByModel_ = false;
            // Hiding collapsed right and bottom but kept the corner in real_, so the full
            // rectangle is rebuilt from that corner and the stored width_ and height_.
            resize(peg::PegRectangle::sized(real_.left, real_.top, width_, height_));
            // Asked again, because resize runs other code that may have changed the status.
            if (hasStatus(peg::kStatusVisible)) {
                performShowActions();
                invalidateArea(clip_);
            }
            return;
        }
    } else {
        if (!hiddenByModel_) {
            hiddenByModel_ = true;
            // Saved before the resize, which collapses the widget: the old area is what has to be
            // redrawn without it.
            const peg::PegRectangle old = clip_;
            resize({real_.left, real_.top, static_cast<int16_t>(real_.left - 1), static_cast<int16_t>(real_.top - 1)});
            if (hasStatus(peg::kStatusVisible)) {
                performHideActions();
                invalidateArea(old);
            }
            return;
        }
        // While the model keeps the widget hidden its rectangle must stay collapsed. Giving it a
        // size from elsewhere in that time would end here.
        TQX_CHECK_AS(real_.right < real_.left, kWidgetSource);
    }
    invalidate(false);
}

void CUIFWidget::bitmapChanged(IUIFBitmapProvider*) { invalidate(false); }

bool CUIFWidget::showsPlayPauseDecoration(IUIFBitmapProvider*) {
    // Without a style name the answer is yes; just the two names listed opt out.
    return !styleName_ ||
           (std::strcmp(styleName_, "_background") != 0 && std::strcmp(styleName_, "_noPlayPauseDecoration") != 0);
}

// Enabled states are 0 plain, 2 active and 4 selected, and a disabled widget adds 1. Selected goes
// before active, so a widget that is disabled, selected and active gives 0 + 1 + 4 = 5. Without a
// model the state is 0, although isEnabled is then false.
int32_t CUIFWidget::visualState() {
    if (!presentationModel()) return 0;
    const int32_t d = isEnabled() ? 0 : 1;
    if (isSelected()) return d + 4;
    if (isActive()) return d + 2;
    return d;
}

// A help id set on the widget goes before the model's.
const char* CUIFWidget::helpId() {
    if (helpId_) return helpId_;
    CUIFPresentationModel* model = presentationModel();
    return model ? model->helpId() : nullptr;
}

bool CUIFWidget::isSelected() {
    CUIFPresentationModel* model = presentationModel();
    return model && model->isSelected();
}

bool CUIFWidget::isEnabled() {
    CUIFPresentationModel* model = presentationModel();
    return model && model->isEnabled();
}

bool CUIFWidget::isActive() {
    CUIFPresentationModel* model = presentationModel();
    return model && model->isActive();
}

// A widget without a model counts as invisible, so draw paints nothing for it.
bool CUIFWidget::isVisible() {
    CUIFPresentationModel* model = presentationModel();
    return model && model->isVisible();
}

bool CUIFWidget::isEmpty() {
    CUIFVisualAspect* aspect = currentAspect();
    if (!aspect) return true;
    if (firstChild() || !aspect->drawsNothing()) return false;
    // drawsNothing has looked at the aspect's own providers; a caption can also take its text or
    // number from the model, which is asked here.
    CUIFTextDescriptor* caption = aspect->captionIfAny();
    CUIFPresentationModel* model = presentationModel();
    if (caption && caption->color().isSet() && model && (model->textProvider() || model->numericValueProvider()))
        return false;
    return true;
}

bool CUIFWidget::isTransparent() {
    CUIFVisualAspect* aspect = currentAspect();
    return !aspect || aspect->isTransparent();
}

// Stores the corner only. The rectangles follow at the next computeClientRect, so a move on screen
// needs more than this call.
void CUIFWidget::setPosition(peg::PegPoint point) {
    x_ = point.x;
    y_ = point.y;
}

// --- Actions ---

void CUIFWidget::addAction(IUIFActionCB* action) { addTo(clickActions_, action); }
void CUIFWidget::addGestureAction(IUIFActionGestureCB* action) { addTo(gestureActions_, action); }
void CUIFWidget::addHideAction(IUIFActionCB* action) { addTo(hideActions_, action); }
void CUIFWidget::addPressAction(IUIFActionPosCB* action) { addTo(pressActions_, action); }
void CUIFWidget::addReleaseAction(IUIFActionPosCB* action) { addTo(releaseActions_, action); }
void CUIFWidget::addMoveAction(IUIFActionPosCB* action) { addTo(moveActions_, action); }
void CUIFWidget::addShowAction(IUIFActionCB* action) { addTo(showActions_, action); }

// The list holds a new wrapper, not the action itself, so the duplicate test of addTo can't apply:
// an action added twice is performed twice.
void CUIFWidget::addPressPlainAction(IUIFActionCB* action) {
    auto* wrapper = new CUIFActionPosToActionCB(action);
    wrapper->retain();
    pressActions_.push_back(wrapper);
}

void CUIFWidget::addReleasePlainAction(IUIFActionCB* action) {
    auto* wrapper = new CUIFActionPosToActionCB(action);
    wrapper->retain();
    releaseActions_.push_back(wrapper);
}

void CUIFWidget::removeAction(IUIFActionCB* action) { removeFrom(clickActions_, action); }
void CUIFWidget::removeGestureAction(IUIFActionGestureCB* action) { removeFrom(gestureActions_, action); }
void CUIFWidget::removeHideAction(IUIFActionCB* action) { removeFrom(hideActions_, action); }
void CUIFWidget::removePressAction(IUIFActionPosCB* action) { removeFrom(pressActions_, action); }
void CUIFWidget::removeReleaseAction(IUIFActionPosCB* action) { removeFrom(releaseActions_, action); }
void CUIFWidget::removeMoveAction(IUIFActionPosCB* action) { removeFrom(moveActions_, action); }
void CUIFWidget::removeShowAction(IUIFActionCB* action) { removeFrom(showActions_, action); }

// The loop goes by index and reads the size again at each turn, since an action may change the
// list while it runs and would leave an iterator dangling. An action added meanwhile is performed
// in the same run. The other perform methods below work alike.
void CUIFWidget::performClickActions() {
    for (size_t i = 0; i < clickActions_.size(); ++i) clickActions_[i]->perform(this);
}
void CUIFWidget::performShowActions() {
    for (size_t i = 0; i < showActions_.size(); ++i) showActions_[i]->perform(this);
}
void CUIFWidget::performHideActions() {
    for (size_t i = 0; i < hideActions_.size(); ++i) hideActions_[i]->perform(this);
}
void CUIFWidget::performPressActions(const CUIFPosition& position) {
    for (size_t i = 0; i < pressActions_.size(); ++i) pressActions_[i]->perform(this, position);
}
void CUIFWidget::performReleaseActions(const CUIFPosition& position) {
    for (size_t i = 0; i < releaseActions_.size(); ++i) releaseActions_[i]->perform(this, position);
}
void CUIFWidget::performMoveActions(const CUIFPosition& position) {
    for (size_t i = 0; i < moveActions_.size(); ++i) moveActions_[i]->perform(this, position);
}

// A widget has one timed action at a time, and a new one replaces the old. This makes the object
// but sets no timer: that happens when its perform is called. The widget owns the result, so a
// caller that keeps it longer must retain it.
CUIFWidget::CActionTimed* CUIFWidget::startTimedAction(int32_t delayMs, int32_t periodMs, IUIFActionCB* action) {
    if (timed_) {
        CActionTimed* old = timed_;
        timed_ = nullptr;
        // Stopped explicitly, because a reference held elsewhere could keep the old object and its
        // timer alive after the release.
        old->stop();
        old->release();
    }
    timed_ = new CActionTimed(delayMs, periodMs, action);
    timed_->retain();
    return timed_;
}

void CUIFWidget::stopTimedAction() {
    // The object is kept, so its perform can set the timer again.
    if (timed_) timed_->stop();
}

void CUIFWidget::simulateClick() {
    CUIFPresentationModel* model = presentationModel();
    // A click is simulated only where a user could make one: on a shown widget whose model is
    // visible and enabled.
    if (!hasStatus(peg::kStatusVisible) || !model || !model->isVisible() || !model->isEnabled()) return;
    peg::PegMessage m;
    m.type = peg::kMsgPointerDown;
    m.point = {client_.left, client_.top};
    m.target = this;
    // The press is handled at once, in this call, while the release goes through the queue and so
    // arrives after the press is finished.
    message(m);
    m.type = peg::kMsgPointerUp;
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->push(m);
}

void CUIFWidget::addPressObserver(IUIFActionCB* action) { addTo(pressObservers(), action); }
void CUIFWidget::removePressObserver(IUIFActionCB* action) { removeFrom(pressObservers(), action); }
// One list serves the whole program, and observers learn from the argument which widget was
// pressed.
void CUIFWidget::notifyPressObservers(CUIFWidget* widget) {
    for (size_t i = 0; i < pressObservers().size(); ++i) pressObservers()[i]->perform(widget);
}

// --- Aspects ---

void CUIFWidget::addVisualAspect(CUIFVisualAspect* aspect) {
    if (!aspect) return;
    // There is at most one aspect per state, which findVisualAspect relies on: a newcomer replaces
    // the aspect with its state, and adding the same object again changes nothing.
    for (auto it = aspects_.begin(); it != aspects_.end(); ++it) {
        if ((*it)->state() != aspect->state()) continue;
        if (*it == aspect) return;
        CUIFVisualAspect* old = *it;
        // Erasing ends the use of the iterator, so the pointer was saved before and the loop is
        // left right after.
        aspects_.erase(it);
        old->release();
        break;
    }
    aspect->retain();
    aspects_.push_back(aspect);
    // The aspect kept for the drawing pass may be the one just released, so the next query has to
    // choose again.
    aspectPass_ = 0;
}

CUIFVisualAspect* CUIFWidget::findVisualAspect(int32_t state) const {
    for (CUIFVisualAspect* aspect : aspects_)
        if (aspect->state() == state) return aspect;
    return nullptr;
}

// Finds or makes the aspect and doesn't return null. A missing disabled aspect is derived from its
// enabled twin, state 3 from state 2 for example; without a twin it starts empty.
CUIFVisualAspect* CUIFWidget::visualAspect(int32_t state) {
    if (CUIFVisualAspect* found = findVisualAspect(state)) return found;
    CUIFVisualAspect* aspect = nullptr;
    if (isDisabledState(state)) {
        if (CUIFVisualAspect* enabled = findVisualAspect(state - 1)) {
            // The copy has descriptors of its own, so the greyed style set below leaves the
            // enabled look alone.
            aspect = new CUIFVisualAspect(*enabled);
            aspect->setState(state);
            if (aspect->frameKind() == CUIFVisualAspect::kFrameRaised)
                aspect->frameKind() = CUIFVisualAspect::kFrameFlat;
            // Of the disabled states, only the plain one loses its fill; disabled active and
            // disabled selected keep the twin's.
            if (state == 1) aspect->fillColor().setHasColour(false);
            if (CUIFBitmapDescriptor* d = aspect->bitmapIfAny()) d->setStyle(IUIFBitmapProvider::kStyleGreyed);
            if (CUIFBitmapDescriptor* d = aspect->iconIfAny()) d->setStyle(IUIFBitmapProvider::kStyleGreyed);
        }
    }
    if (!aspect) aspect = new CUIFVisualAspect(state);
    // The list's retain is what keeps the new aspect alive; the caller gets a pointer it doesn't
    // own.
    addVisualAspect(aspect);
    return aspect;
}

CUIFVisualAspect* CUIFWidget::currentAspect() {
    // A pass asks it for the occlusion of each level above and again for the drawing.
    const uint32_t pass = coverPass();
    // Pass 0 stands for no pass, in which the kept answer isn't used and the aspect is chosen
    // afresh.
    if (pass != 0 && aspectPass_ == pass) return passAspect_;
    CUIFVisualAspect* aspect = nullptr;
    const int32_t state = visualState();
    // The exact state goes first, and a missing disabled aspect is derived. Otherwise the choice
    // falls back: a widget that is selected (4) and active but has no aspect for 4 gets the one
    // for 2, and if it isn't active the one for 0. If that is missing too, the result is null,
    // which callers must expect.
    if (CUIFVisualAspect* found = findVisualAspect(state))
        aspect = found;
    else if (isDisabledState(state))
        aspect = visualAspect(state);
    else if (CUIFVisualAspect* active = isActive() ? findVisualAspect(2) : nullptr)
        aspect = active;
    else
        aspect = findVisualAspect(0);
    passAspect_ = aspect;
    aspectPass_ = pass;
    return aspect;
}

void CUIFWidget::setText(IUIFTextProvider* provider) {
    // Reaches the aspects present now, and gives a text descriptor to those that had none.
    for (CUIFVisualAspect* aspect : aspects_) aspect->text()->setTextProvider(provider);
}

// Level 0 frees the bitmaps of this widget's aspects, level 1 also those of the widgets below it,
// and level 2 the streamed bitmaps without regard to this widget. Other levels do nothing.
void CUIFWidget::freeResources(int32_t level) {
    switch (level) {
        case 1:
            for (PegThing* child = firstChild(); child; child = child->nextSibling())
                if (child->type() == peg::kTypeWidget) static_cast<CUIFWidget*>(child)->freeResources(1);
            [[fallthrough]];
        case 0:
            for (CUIFVisualAspect* aspect : aspects_) aspect->freeBitmaps();
            break;
        case 2:
            freeAllStreamedBitmaps();
            break;
        default:
            break;
    }
}

// --- Invalidation ---

void CUIFWidget::invalidate(bool immediate) {
    // Comes before the early returns, because a change to a widget that isn't drawn now can still
    // alter what covers what.
    forgetCovers();
    if (!hasStatus(peg::kStatusVisible) || !isVisible()) return;
    // Drawing at once is possible only with nothing queued and no hold; otherwise this area would
    // overtake those already waiting.
    if (!immediate || pendingCount > 0 || flushHeld) {
        invalidateArea(clip_);
        return;
    }
    peg::PegScreen* screen = peg::getPegScreen();
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    if (!screen || !manager) return;
    screen->invalidate(clip_);
    manager->draw();
}

// Adds the area to the first entry it joins without waste, else to a free place, else to the entry
// that grows least. The list therefore stays within kPendingAreas and still covers the areas given
// to it.
void CUIFWidget::invalidateArea(const peg::PegRectangle& rect) {
    if (rect.isEmpty()) return;
    size_t into = 0;
    while (into < pendingCount && !joins(pending[into], rect)) ++into;
    if (into == pendingCount) {
        if (pendingCount < kPendingAreas) {
            pending[pendingCount++] = rect;
            return;
        }
        // All kept: joined to the one it grows least.
        const auto growth = [&](size_t i) { return sizeOf(pending[i].unite(rect)) - sizeOf(pending[i]); };
        into = 0;
        for (size_t i = 1; i < pendingCount; ++i)
            if (growth(i) < growth(into)) into = i;
    }
    pending[into] = pending[into].unite(rect);
    // The grown one takes the others it now joins.
    for (size_t i = 0; i < pendingCount;) {
        if (i != into && joins(pending[into], pending[i])) {
            pending[into] = pending[into].unite(pending[i]);
            // The last entry fills the gap. With three entries and into at 2, joining entry 0
            // leaves two: the grown one moves from 2 to 0, and into has to follow it.
            pending[i] = pending[--pendingCount];
            if (into == pendingCount) into = i;
            // The larger rectangle may now join entries it was too small for, so the search starts
            // over. It ends because each merge leaves one entry fewer.
            i = 0;
        } else {
            ++i;
        }
    }
}

// Ending the hold draws nothing by itself; the queued areas wait for the next flushInvalidArea.
void CUIFWidget::holdFlush(bool held) { flushHeld = held; }

void CUIFWidget::flushInvalidArea() {
    if (pendingCount > 0 && !flushHeld) {
        // Copied and the count cleared before drawing, so that an invalidate made while drawing
        // starts a new list for the next flush and doesn't disturb the one being drawn.
        peg::PegRectangle areas[kPendingAreas];
        const size_t count = pendingCount;
        std::copy(pending, pending + count, areas);
        pendingCount = 0;
        peg::PegScreen* screen = peg::getPegScreen();
        peg::PegPresentationManager* manager = peg::getPresentationManager();
        if (screen && manager) {
            // Each drawn by itself within one pass, which presents them together.
            screen->beginDraw(nullptr);
            for (size_t i = 0; i < count; ++i) {
                screen->invalidate(areas[i]);
                manager->draw();
            }
            screen->endDraw();
        }
    }
    // Runs on each call, also when nothing was queued or the flush is held.
    CUIFStreamedBitmapProvider::showPendingDecodeErrors();
}

bool CUIFWidget::hasPendingArea() { return pendingCount > 0; }

// The one rectangle around the queued areas, which can include ground between them that isn't
// queued.
peg::PegRectangle CUIFWidget::pendingArea() {
    peg::PegRectangle around;
    for (size_t i = 0; i < pendingCount; ++i) around = around.unite(pending[i]);
    return around;
}

// --- Drawing ---

void CUIFWidget::draw() {
    // Paired with pegEndDraw on every path, including the one where nothing is painted.
    pegBeginDraw(this);
    if (hasStatus(peg::kStatusVisible) && isVisible()) {
        // The substitute bitmap stands for the whole widget: face, children and extras are not
        // drawn.
        if (substitute_) {
            screenDrawBitmap(this, peg::PegPoint{client_.left, client_.top}.packed(), substitute_, false);
        } else {
            if (CUIFPresentationModel* model = presentationModel()) {
                // Has to come before the aspect is used, since the model may change the look here.
                model->prepareDraw(this);
                aspectPass_ = 0;  // drawn as the model now has it
            }
            // A face that opaque children cover is painted over by them.
            if (peg::PegScreen* screen = peg::getPegScreen(); !screen || !childCovers(screen->clipFor(this))) {
                // A fill and frame that the face's own opaque picture covers are painted over by it.
                if (!picturesCover()) drawFrame();
                drawBitmaps();
            }
            // Children are drawn even when the face was skipped, as they are what covers it;
            // drawExtra then paints over them.
            drawChildren();
            drawExtra();
        }
    }
    pegEndDraw();
}

// Says whether the area is surely covered, so that what lies behind need not be drawn. A false
// answer costs some drawing, while a wrong true would leave old pixels on the screen, so doubtful
// cases give false.
bool CUIFWidget::paintsOpaque(const peg::PegRectangle& area) {
    if (substitute_) {
        // Drawn in place of the widget at its client area's corner, as draw lays it.
        return hasStatus(peg::kStatusVisible) && isVisible() && substitute_->drawsOpaque() &&
               peg::PegRectangle::sized(client_.left, client_.top, substitute_->width, substitute_->height)
                   .contains(area);
    }
    CUIFPresentationModel* model = presentationModel();
    if (!hasStatus(peg::kStatusVisible) || !model || !isVisible()) return false;
    // A model that prepares the fill may change it in prepareDraw, after this question was
    // answered, so such a fill doesn't count.
    if (!model->preparesFill() && fillsOpaque()) return true;
    return picturesCover() || childCovers(area);
}

// For faces that fillsOpaque must refuse because of their corners: gives the inner part that the
// fill still covers, or an empty rectangle when nothing is sure.
peg::PegRectangle CUIFWidget::opaqueInside() {
    CUIFPresentationModel* model = presentationModel();
    CUIFVisualAspect* aspect = currentAspect();
    if (substitute_ || !hasStatus(peg::kStatusVisible) || !model || !isVisible() || model->preparesFill() || !aspect)
        return {};
    const CUIFColor& fill = aspect->fillColor();
    // An alpha of 0 is the opaque case here, as in fillsOpaque.
    if (!fill.isSet() || fill.fillFlags() != peg::kFillPlain || fill.alpha() != 0) return {};
    return insideFrame(aspect->frameKind());
}

peg::PegRectangle CUIFWidget::insideFrame(int32_t kind) {
    if (kind != CUIFVisualAspect::kFrameRounded) return {};
    // One pixel in from each side, the same area that drawFrame fills for this kind: a face from 0
    // to 99 gives 1 to 98.
    return peg::PegRectangle::of(real_.left + 1, real_.top + 1, real_.right - 1, real_.bottom - 1);
}

// The picture is laid out in client_ but has to cover real_, the whole face, because draw skips
// the fill and the frame when this is true.
bool CUIFWidget::picturesCover() {
    CUIFVisualAspect* aspect = currentAspect();
    CUIFPresentationModel* model = presentationModel();
    if (!aspect || !model) return false;
    CUIFBitmapDescriptor* background = aspect->bitmapIfAny();
    if (IUIFBitmapProvider* provider = background ? background->provider() : nullptr;
        provider && !model->preparesBackground() &&
        provider->coversOpaque(background->alignment(), background->style(), client_, real_))
        return true;
    // The icon is laid in the whole face when the background reserves none of it.
    if (background && background->alignment().reserve()) return false;
    CUIFBitmapDescriptor* icon = aspect->iconIfAny();
    // The same choice as in drawBitmaps: the descriptor's own provider first, then the model's
    // bitmap. The two must agree, or the frame would be skipped for a picture that isn't drawn.
    IUIFBitmapProvider* provider = icon && icon->provider() ? icon->provider() : model->bitmap();
    if (!provider) return false;
    return icon ? provider->coversOpaque(icon->alignment(), icon->style(), client_, real_)
                : provider->coversOpaque(CUIFAlignment(), IUIFBitmapProvider::kStylePlain, client_, real_);
}

peg::PegRectangle CUIFWidget::backgroundCover() {
    CUIFVisualAspect* aspect = currentAspect();
    CUIFPresentationModel* model = presentationModel();
    CUIFBitmapDescriptor* background = aspect ? aspect->bitmapIfAny() : nullptr;
    IUIFBitmapProvider* provider = background ? background->provider() : nullptr;
    if (!provider || !model || model->preparesBackground()) return {};
    const peg::PegBitmap* bitmap = provider->pegBitmap();
    if (!bitmap) return {};
    const CUIFAlignment& alignment = background->alignment();
    const peg::PegRectangle placed = alignment.place(client_, bitmap->width, bitmap->height, nullptr);
    // The question is put for the very rectangle the picture occupies, so the answer depends on
    // its opacity and not on its size. A picture smaller than the face can thus spare part of the
    // fill.
    return provider->coversOpaque(alignment, background->style(), client_, placed) ? placed : peg::PegRectangle{};
}

void CUIFWidget::fillFace(const peg::PegRectangle& rect, const peg::PegColourSet& colour) {
    // The intersection keeps the cover inside rect, so the bands below can't reach outside it.
    const peg::PegRectangle cover = backgroundCover().intersect(rect);
    if (cover.isEmpty()) {
        screenDrawRectangle(rect, colour, 0);
        return;
    }
    // The bands above and below the picture, then its sides.
    if (rect.top < cover.top)
        screenDrawRectangle(peg::PegRectangle::of(rect.left, rect.top, rect.right, cover.top - 1), colour, 0);
    if (cover.bottom < rect.bottom)
        screenDrawRectangle(peg::PegRectangle::of(rect.left, cover.bottom + 1, rect.right, rect.bottom), colour, 0);
    if (rect.left < cover.left)
        screenDrawRectangle(peg::PegRectangle::of(rect.left, cover.top, cover.left - 1, cover.bottom), colour, 0);
    if (cover.right < rect.right)
        screenDrawRectangle(peg::PegRectangle::of(cover.right + 1, cover.top, rect.right, cover.bottom), colour, 0);
}

bool CUIFWidget::fillsOpaque() {
    CUIFVisualAspect* aspect = currentAspect();
    if (!aspect) return false;
    const int32_t kind = aspect->frameKind();
    // These two shapes leave the corners of the rectangle unpainted, whatever the fill.
    if (kind == CUIFVisualAspect::kFrameRounded || kind == CUIFVisualAspect::kFrameEllipse) return false;
    const CUIFColor& fill = aspect->fillColor();
    return fill.isSet() && fill.fillFlags() == peg::kFillPlain && fill.alpha() == 0;
}

void CUIFWidget::drawFrame() {
    CUIFVisualAspect* aspect = currentAspect();
    if (!aspect) return;
    CUIFColor& frame = aspect->frameColor();
    CUIFColor& fill = aspect->fillColor();
    const int32_t kind = aspect->frameKind();
    // The double frame is 2 wide, none is 0 and the other kinds are 1; without a frame colour the
    // width falls to 0.
    int32_t width = kind == CUIFVisualAspect::kFrameNone ? 0 : kind == CUIFVisualAspect::kFrameDouble ? 2 : 1;
    if (!frame.isSet()) width = 0;
    const uint8_t flags = fill.isSet() ? fill.fillFlags() : uint8_t{peg::kFillNone};
    if (!frame.isSet() && !fill.isSet()) return;
    const peg::PegColourSet colour = colourSet(frame.packed(), fill.packed(), flags);
    const peg::PegRectangle& r = real_;
    if (kind == CUIFVisualAspect::kFrameRounded) {
        if (fill.isSet()) {
            peg::PegRectangle inner{static_cast<int16_t>(r.left + 1), static_cast<int16_t>(r.top + 1),
                                    static_cast<int16_t>(r.right - 1), static_cast<int16_t>(r.bottom - 1)};
            // A face less than three pixels wide would turn the inner rectangle inside out: from 0
            // to 1 it would run from 1 to 0. It keeps one column instead, and likewise one row
            // below.
            if (inner.right < inner.left) inner.right = inner.left;
            if (inner.bottom < inner.top) inner.bottom = inner.top;
            fillFace(inner, colourSet(fill.packed(), fill.packed(), flags));
        }
        // Without a frame colour the outline takes the fill's, so the face still reaches its edges
        // around the inner rectangle.
        const uint32_t line = frame.isSet() ? frame.packed() : fill.packed();
        const peg::PegColourSet c = colourSet(line, line, peg::kFillNone);
        const int32_t l = r.left, t = r.top, rr = r.right, b = r.bottom;
        // Eight lines go round the face, with diagonals cutting two pixels off each corner.
        screenDrawLine(this, rr - 3, t, l + 2, t, c, 1);
        screenDrawLine(this, l + 2, t, l, t + 2, c, 1);
        screenDrawLine(this, l, t + 2, l, b - 3, c, 1);
        screenDrawLine(this, rr - 2, t, rr, t + 2, c, 1);
        screenDrawLine(this, rr, t + 2, rr, b - 2, c, 1);
        screenDrawLine(this, rr, b - 2, rr - 2, b, c, 1);
        screenDrawLine(this, rr - 2, b, l + 2, b, c, 1);
        screenDrawLine(this, l + 2, b, l, b - 2, c, 1);
        return;
    }
    if (kind == CUIFVisualAspect::kFrameEllipse) {
        screenDrawEllipse(r, colour, width);
        return;
    }
    // The fill first, then the frame over it (also over a checkered fill).
    fillFace(r, colour);
    // Drawn without a fill, so it can't paint over what fillFace left.
    screenDrawRectangle(r, colourSet(frame.packed(), fill.packed(), peg::kFillNone), width);
}

void CUIFWidget::drawBitmaps() {
    CUIFVisualAspect* aspect = currentAspect();
    if (!aspect) return;
    CUIFPresentationModel* model = presentationModel();
    // r is the room still free. It shrinks as the items take their share, so their order decides
    // both what lies on top and who gets the room first.
    peg::PegRectangle r = client_;
    {
        // A copy, because the area is passed by reference while r is written through the last
        // argument: one object for both would change the input during the call.
        const peg::PegRectangle area = r;
        drawBitmapDescriptor(this, aspect->bitmapIfAny(), nullptr, area, &r);
    }
    drawContent();
    {
        IUIFBitmapProvider* modelBitmap = nullptr;
        CUIFBitmapDescriptor* icon = aspect->iconIfAny();
        if (model && (!icon || !icon->provider())) {
            // Retained for the length of the drawing, so the bitmap stays alive if the model lets
            // go of it; the exchange for null below gives it back.
            exchangeRetained(modelBitmap, model->bitmap());
            // Creates an empty descriptor if the aspect had none, so the model's bitmap has an
            // alignment and a style to be drawn with.
            icon = aspect->icon();
        }
        const peg::PegRectangle area = r;
        if (iconLeavesFace(icon, modelBitmap, area)) {
            // The background left no room that holds the icon on the face: the icon takes the
            // whole face, and the items after it keep what the background left them.
            peg::PegRectangle left = client_;
            drawBitmapDescriptor(this, icon, modelBitmap, client_, &left);
            if (icon->alignment().reserve()) r = left;
        } else {
            drawBitmapDescriptor(this, icon, modelBitmap, area, &r);
        }
        exchangeRetained(modelBitmap, static_cast<IUIFBitmapProvider*>(nullptr));
    }
    if (CUIFTextDescriptor* text = aspect->textIfAny(); text && text->color().isSet()) {
        IUIFTextProvider* label = nullptr;
        if (model) exchangeRetained(label, model->labelText());
        const peg::PegRectangle area = r;
        drawTextDescriptor(this, text, label, nullptr, area, &r);
        exchangeRetained(label, static_cast<IUIFTextProvider*>(nullptr));
    }
    if (CUIFTextDescriptor* caption = aspect->captionIfAny(); caption && caption->color().isSet()) {
        IUIFTextProvider* text = nullptr;
        IUIFNumericValueProvider* number = nullptr;
        if (model) {
            exchangeRetained(text, model->textProvider());
            // The number is fetched only when the model offers no text provider.
            if (!text) exchangeRetained(number, model->numericValueProvider());
        }
        const peg::PegRectangle area = r;
        drawTextDescriptor(this, caption, text, number, area, &r);
        exchangeRetained(text, static_cast<IUIFTextProvider*>(nullptr));
        exchangeRetained(number, static_cast<IUIFNumericValueProvider*>(nullptr));
    }
}

bool CUIFWidget::iconLeavesFace(CUIFBitmapDescriptor* icon, IUIFBitmapProvider* provider,
                                const peg::PegRectangle& area) {
    // With the whole face as the area the background took nothing, so there is no better place to
    // try.
    if (!icon || area == client_) return false;
    IUIFBitmapProvider* p = icon->provider() ? icon->provider() : provider;
    const peg::PegBitmap* bitmap = p ? p->pegBitmap() : nullptr;
    // An icon larger than the face would stick out wherever it was laid.
    if (!bitmap || bitmap->width > client_.width() || bitmap->height > client_.height()) return false;
    return !client_.contains(icon->alignment().place(area, bitmap->width, bitmap->height, nullptr));
}

void CUIFWidget::drawBitmapDescriptor(peg::PegThing* thing, CUIFBitmapDescriptor* descriptor,
                                      IUIFBitmapProvider* provider, const peg::PegRectangle& area,
                                      peg::PegRectangle* remaining) {
    if (!descriptor) return;
    IUIFBitmapProvider* p = descriptor->provider() ? descriptor->provider() : provider;
    if (!p) return;
    p->draw(thing, descriptor->alignment(), descriptor->style(), area, remaining);
    // Registered so that a later change of the bitmap reaches bitmapChanged; hiding or destroying
    // the widget undoes it.
    registerBitmap(this, p);
}

int32_t CUIFWidget::textRoom(int32_t frameKind, int32_t faceWidth, int32_t areaWidth) {
    if (frameKind != CUIFVisualAspect::kFrameEllipse) return areaWidth;
    // An oval 100 wide leaves 100 * 707 / 1000 = 70 for the text, or less if the area is narrower.
    return std::min(areaWidth, faceWidth * 707 / 1000);  // the oval's width over the square root of 2
}

void CUIFWidget::drawTextDescriptor(CUIFWidget* widget, CUIFTextDescriptor* descriptor, IUIFTextProvider* text,
                                    IUIFNumericValueProvider* number, const peg::PegRectangle& area,
                                    peg::PegRectangle* remaining) {
    if (!descriptor || !descriptor->color().isSet()) return;
    if (!text && !number && !descriptor->textProvider()) return;
    peg::PegScreen* screen = peg::getPegScreen();
    if (!screen) return;
    // The text passed in goes first, then the descriptor's own, and the number last. A provider
    // that returns null passes the turn on to the next.
    const char* shown = text ? text->text() : nullptr;
    if (!shown && descriptor->textProvider()) shown = descriptor->textProvider()->text();
    // Large enough for the longest 32-bit number, 11 characters with the sign, and the closing
    // zero. It is declared out here because shown points into it until the end of the method.
    char digits[16];
    if (!shown && number) {
        // Rounded half away from zero; NaN and huge values saturate.
        std::snprintf(digits, sizeof digits, "%d",
                      static_cast<int>(peg::saturateToInt32(std::round(double{number->value()}))));
        shown = digits;
    }
    if (!shown) return;
    const uint32_t c = descriptor->color().packed();
    const peg::PegColourSet colour{c, c, peg::kFillNone};
    const CUIFAlignment& alignment = descriptor->alignment();
    const peg::PegFont* font = descriptor->font();
    const int32_t w = screen->textWidth(shown, font, -1);
    const int32_t h = screen->textHeight(shown, font);
    peg::PegRectangle left = area;
    const peg::PegRectangle placed = alignment.place(area, w, h, &left);
    CUIFVisualAspect* look = widget ? widget->currentAspect() : nullptr;
    const int32_t room =
        textRoom(look ? look->frameKind() : CUIFVisualAspect::kFrameNone, widget ? widget->width() : 0, area.width());
    // A text panel without a picture of its own that lies on its parent's face keeps its lines clear
    // of that face's sides, as a face's own text does, in as many lines of its font as its box
    // holds; where they need more, it is drawn as any other text.
    if (std::vector<std::string> onFace;
        widget && look && !look->bitmapIfAny() && wrapClearOfParentFace(widget, shown, font, area, w, onFace)) {
        const peg::PegRectangle rest = drawLines(widget, onFace, colour, font, alignment, area);
        if (remaining) *remaining = rest;
        return;
    }
    // One line is enough when the text fits the room, has no line break and the items before it
    // left some space.
    if (left.right >= left.left && w <= room && !std::strchr(shown, '\n')) {
        screen->drawText(widget, {placed.left, placed.top}, shown, colour, font, -1);
        if (remaining) *remaining = left;
        return;
    }
    peg::PegRectangle a = area;
    if (room < a.width()) {
        // The narrower room is centred: an area from 0 to 99 with a room of 70 becomes 15 to 84.
        a.left = peg::clampToInt16(int64_t{a.left} + (a.width() - room) / 2);
        a.right = peg::clampToInt16(int64_t{a.left} + room - 1);
    }
    // The alignment's offset is taken off the box on its side, so that the wrapped lines leave
    // space for the shift that place gives them.
    if (alignment.horizontal() == CUIFAlignment::kLeft)
        a.left = peg::clampToInt16(int64_t{a.left} + alignment.xOffset());
    if (alignment.horizontal() == CUIFAlignment::kRight)
        a.right = peg::clampToInt16(int64_t{a.right} - alignment.xOffset());
    if (alignment.vertical() == CUIFAlignment::kTop) a.top = peg::clampToInt16(int64_t{a.top} + alignment.yOffset());
    if (alignment.vertical() == CUIFAlignment::kBottom)
        a.bottom = peg::clampToInt16(int64_t{a.bottom} - alignment.yOffset());
    std::vector<std::string> lines;
    // On a widget whose background lies behind its text, the lines are wrapped clear of the face's
    // frame on both sides, so that none runs from edge to edge, where that takes no more lines of
    // the text's font than the whole width does; else across the whole width.
    CUIFBitmapDescriptor* background = look ? look->bitmapIfAny() : nullptr;
    bool wrapped = false;
    if (widget && background && !background->alignment().reserve()) {
        peg::PegRectangle clear = a;
        clear.left = std::max(a.left, peg::clampToInt16(int64_t{widget->client_.left} + kFarSideMargin));
        clear.right = std::min(a.right, peg::clampToInt16(int64_t{widget->client_.right} - kFarSideMargin));
        // If the clear box is no narrower than the whole, wrapping in it would change nothing.
        if (clear.right > clear.left && clear.width() < a.width()) {
            std::vector<std::string> whole;
            int32_t width = a.width();
            int32_t height = 0;
            // width and height are read and written: width goes in as the limit, and both come
            // back as the size the lines need. A word that can't be broken can make it larger than
            // the limit, hence the comparisons that follow.
            wrapText(shown, font, width, height, whole);
            std::vector<std::string> clearLines;
            int32_t clearWidth = clear.width();
            height = 0;
            wrapText(shown, font, clearWidth, height, clearLines);
            if (clearWidth <= clear.width() && height <= clear.height() &&
                std::max<size_t>(clearLines.size(), 1) <= std::max<size_t>(whole.size(), 1)) {
                lines = std::move(clearLines);
                wrapped = true;
            }
        }
    }
    // Across the whole width, from the text's font down to the first whose lines fit the
    // rectangle; at none, the smallest font's lines.
    for (bool last = false; !wrapped;) {
        // The lines of the larger font that didn't fit must go before the next try.
        lines.clear();
        int32_t width = a.width();
        int32_t height = 0;
        wrapText(shown, font, width, height, lines);
        if ((width <= a.width() && height <= a.height()) || last) break;
        const peg::PegFont* smaller = smallerFont(font);
        // Getting the same font back means there is no smaller one, so the next round's lines are
        // taken even if they don't fit.
        if (smaller == font) last = true;
        font = smaller;
    }
    // If wrapping gave no lines the text is drawn as one, which is also why an empty result
    // counted as one line above.
    if (lines.empty()) lines.emplace_back(shown);
    left = drawLines(widget, lines, colour, font, alignment, area);
    if (remaining) *remaining = left;
}

// True when the text fits in lines that keep clear of the parent's sides. lines may also be filled
// when the answer is false, and has to be ignored then.
bool CUIFWidget::wrapClearOfParentFace(CUIFWidget* widget, const char* text, const peg::PegFont* font,
                                       const peg::PegRectangle& area, int32_t width, std::vector<std::string>& lines) {
    peg::PegScreen* screen = peg::getPegScreen();
    // The parent may be something other than a widget, for which the cast gives null and the
    // answer is false.
    auto* parent = dynamic_cast<CUIFWidget*>(widget->parent());
    CUIFVisualAspect* under = parent ? parent->currentAspect() : nullptr;
    CUIFBitmapDescriptor* face = under ? under->bitmapIfAny() : nullptr;
    if (!screen || !face || face->alignment().reserve() || std::strchr(text, '\n')) return false;
    peg::PegRectangle clear = area;
    clear.left = std::max(area.left, peg::clampToInt16(int64_t{parent->client_.left} + kFarSideMargin));
    clear.right = std::min(area.right, peg::clampToInt16(int64_t{parent->client_.right} - kFarSideMargin));
    // Nothing to gain where the box is already clear of both sides, and nothing to wrap in where
    // no room is left.
    if (clear.right <= clear.left || clear.width() >= area.width()) return false;
    // The widest line as the whole box wraps it; only one wider than the clear room is wrapped anew.
    int32_t widest = area.width();
    int32_t height = 0;
    std::vector<std::string> whole;
    if (width > area.width()) wrapText(text, font, widest, height, whole);
    // With an area of 100 and 90 clear, a text 80 wide stays as it is, and so does one of 150
    // whose wrapped lines reach 85; lines of 96 are wrapped anew.
    if (std::min(width, widest) <= clear.width()) return false;
    lines.clear();
    int32_t clearWidth = clear.width();
    if (!wrapText(text, font, clearWidth, height, lines) || lines.empty()) return false;
    // A single word can still be wider than the clear room, and more lines can be too tall for the
    // box; the caller then draws the text the usual way.
    return clearWidth <= clear.width() &&
           screen->textHeight("A", font) * static_cast<int32_t>(lines.size()) <= area.height();
}

peg::PegRectangle CUIFWidget::drawLines(CUIFWidget* widget, const std::vector<std::string>& lines,
                                        const peg::PegColourSet& colour, const peg::PegFont* font,
                                        const CUIFAlignment& alignment, const peg::PegRectangle& area) {
    peg::PegRectangle left = area;
    peg::PegScreen* screen = peg::getPegScreen();
    if (!screen) return left;
    // The height of one sample letter serves for all lines, so their spacing is even whatever they
    // contain.
    const int32_t lineHeight = screen->textHeight("A", font);
    const int32_t total = lineHeight * static_cast<int32_t>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t lineWidth = screen->textWidth(lines[i].c_str(), font, -1);
        // Set back for each line, because place takes the line's share out of it; the result is
        // what the last line left of the area.
        left = area;
        const peg::PegRectangle at = alignment.place(area, lineWidth, total, &left);
        screen->drawText(widget, peg::PegPoint::of(at.left, int64_t{at.top} + static_cast<int64_t>(i) * lineHeight),
                         lines[i].c_str(), colour, font, -1);
    }
    return left;
}

void CUIFWidget::screenDrawRectangle(const peg::PegRectangle& rect, const peg::PegColourSet& colour, int32_t width) {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->rectangle(this, rect, colour, width);
}

void CUIFWidget::screenDrawEllipse(const peg::PegRectangle& rect, const peg::PegColourSet& colour, int32_t width) {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->ellipse(this, rect, colour, width);
}

void CUIFWidget::drawTextString(const char* text, peg::PegPoint at, const peg::PegColourSet& colour,
                                const peg::PegFont* font, int32_t count) {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->drawText(this, at, text, colour, font, count);
}

// Without a screen there is nothing to measure with and the size is 0, as in screenTextHeight; the
// drawing helpers above do nothing in that case.
int32_t CUIFWidget::screenTextWidth(const char* text, const peg::PegFont* font, int32_t count) {
    peg::PegScreen* screen = peg::getPegScreen();
    return screen ? screen->textWidth(text, font, count) : 0;
}

int32_t CUIFWidget::screenTextHeight(const char* text, const peg::PegFont* font) {
    peg::PegScreen* screen = peg::getPegScreen();
    return screen ? screen->textHeight(text, font) : 0;
}

}  // namespace UIF
