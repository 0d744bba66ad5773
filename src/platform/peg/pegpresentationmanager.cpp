#include "peg/pegpresentationmanager.h"

#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegscreen.h"

namespace peg {

PegPresentationManager::PegPresentationManager(const PegRectangle& screen) : PegThing(screen) {
    type_ = kTypePresentationManager;
    status_ |= kStatusVisible;
    colours_[kColourFill] = 0x000000;
}

PegPresentationManager::~PegPresentationManager() {
    while (PegThing* child = firstChild()) delete child;
    if (getPresentationManager() == this) setPresentationManager(nullptr);
}

int32_t PegPresentationManager::message(const PegMessage& message) {
    if (message.type == kMsgDraw) {
        invalidate(real_);
        draw();
        return 0;
    }
    return PegThing::message(message);
}

void PegPresentationManager::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    screen->rectangle(this, real_, {colours_[kColourFill], colours_[kColourFill], kFillPlain}, 0);
    drawChildren();
    screen->endDraw();
}

int32_t PegPresentationManager::execute() {
    Run run{innermost_, nullptr};
    innermost_ = &run;
    return loop(run);
}

int32_t PegPresentationManager::runModal(PegThing* window, bool* windowGone) {
    Run run{innermost_, window};
    innermost_ = &run;
    const int32_t result = loop(run);
    if (windowGone) *windowGone = run.windowGone;
    return result;
}

int32_t PegPresentationManager::loop(Run& run) {
    PegMessageQueue* queue = getPegMessageQueue();
    while (!run.ended && queue) {
        PegMessage m;
        queue->pop(m);
        if (m.type == kMsgExit && (!m.target || m.target == this)) {
            // A run that was ended while the queue was asked keeps its result.
            if (!run.ended) run.result = static_cast<int32_t>(m.data);
            run.ended = true;
            break;
        }
        dispatch(m);
    }
    // Inner runs have returned before this one: it is the innermost.
    innermost_ = run.outer;
    return run.result;
}

bool PegPresentationManager::endRun(PegThing* window, int32_t result) {
    for (Run* run = innermost_; run; run = run->outer) {
        if (run->window == window && !run->ended) {
            run->ended = true;
            run->result = result;
            return true;
        }
    }
    return false;
}

bool PegPresentationManager::isRunning(const PegThing* window) const {
    for (Run* run = innermost_; run; run = run->outer)
        if (run->window == window && !run->ended) return true;
    return false;
}

void PegPresentationManager::dispatch(const PegMessage& message) {
    PegThing* receiver = message.target;
    if (!receiver) {
        if (isPointerMessage(message.type) || isGestureMessage(message.type)) {
            receiver = captureHolder();
            if (!receiver) receiver = thingAt(message.point);
            if (!receiver) return;
        } else if (isKeyMessage(message.type)) {
            receiver = focus_ && focus_->isVisible() ? focus_ : this;
        } else {
            receiver = this;
        }
    }
    if (message.type == kMsgPointerDown) focus_ = receiver;
    receiver->message(message);
}

PegThing* PegPresentationManager::thingAt(PegPoint point) {
    if (!real_.contains(point)) return nullptr;
    PegThing* found = this;
    PegThing* child = firstChild();
    while (child) {
        if (child->isVisible() && !child->realRect().isEmpty() && child->clipRect().contains(point)) {
            found = child;
            child = child->firstChild();
        } else {
            child = child->nextSibling();
        }
    }
    return found;
}

void PegPresentationManager::invalidate(const PegRectangle& rect) {
    if (PegScreen* screen = getPegScreen()) screen->invalidate(rect);
}

void PegPresentationManager::forget(PegThing* thing) {
    if (focus_ == thing) focus_ = nullptr;
    for (Run* run = innermost_; run; run = run->outer) {
        if (run->window == thing) {
            run->window = nullptr;
            run->windowGone = true;
            run->ended = true;
        }
    }
}

}  // namespace peg
