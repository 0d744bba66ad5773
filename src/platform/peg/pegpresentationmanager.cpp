#include "peg/pegpresentationmanager.h"

#include <algorithm>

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
    modalRuns_ = 0;
    dispatching_ = 0;
    flushDeferred();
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
    const CoverPass pass;
    screen->beginDraw(this);
    // The background shows only where no opaque child covers the area: it is filled in the parts
    // left, or whole when they are many, none covers or it is drawn into a bitmap.
    constexpr size_t kMostParts = 96;
    PegRectangle parts[kMostParts];
    const PegColourSet fill{colours_[kColourFill], colours_[kColourFill], kFillPlain};
    const PegRectangle area = screen->clipFor(this);
    const size_t partCount = screen->drawsToBitmap() ? kMostParts + 1 : partsNotCovered(area, parts, kMostParts);
    if (partCount > kMostParts || (partCount == 1 && parts[0] == area))
        screen->rectangle(this, real_, fill, 0);
    else
        for (size_t i = 0; i < partCount; ++i) screen->rectangle(this, parts[i], fill, 0);
    drawChildren();
    screen->markDrawn(screen->clipFor(this));
    screen->endDraw();
}

int32_t PegPresentationManager::execute() {
    Run run{innermost_, nullptr};
    innermost_ = &run;
    return loop(run);
}

// The rule of the nested loops: a caller of a modal run (and everything up its stack) may use
// its objects again when the run returns, so nothing is destroyed while any modal run is on the
// stack. PegThing::destroy and the destroy message park the thing (taken off the screen, its
// timers and queued messages gone, a run of a window in it ended) and the screens' teardown is
// handed to whenOutermost(); both are carried out once the outermost dispatch has returned, or
// the outermost run returned outside any dispatch. A run opened from a dispatch to a thing that is
// parked ends with it, declined (kOpenerGoneResult): otherwise a box would outlive the screen that
// opened it, and boxes opened again from a new screen would nest, and keep all parked, without end.
int32_t PegPresentationManager::runModal(PegThing* window, bool* windowGone) {
    Run run{innermost_, window, receiver_};
    run.dispatchBase = dispatching_;
    // While ended runs unwind towards teardown, a box opened on the way ends at once.
    if (ending_) {
        run.ended = true;
        run.result = endResult_;
    }
    innermost_ = &run;
    ++modalRuns_;
    const int32_t result = loop(run);
    --modalRuns_;
    // An outer run ended meanwhile returns at the next message, also from the queue's wait.
    if (innermost_ && innermost_->ended) wake();
    // Outside any dispatch (a bus message's box, a test) the outermost run's return is the point
    // where what waited is carried out.
    flushDeferred();
    if (windowGone) *windowGone = run.windowGone;
    return result;
}

int32_t PegPresentationManager::loop(Run& run) {
    PegMessageQueue* queue = getPegMessageQueue();
    while (!run.ended && queue) {
        PegMessage m;
        queue->pop(m);
        // A bus message's handler in the queue's wait may have closed what the run had opened,
        // the target of the message taken among it: that message goes with it.
        run.taken = m.target;
        releaseMadeDuring(run);
        const bool targetGone = m.target != nullptr && run.taken == nullptr;
        run.taken = nullptr;
        if (targetGone) continue;
        if (m.type == kMsgExit && (!m.target || m.target == this)) {
            // A run that was ended while the queue was asked keeps its result.
            if (!run.ended) run.result = static_cast<int32_t>(m.data);
            run.ended = true;
            break;
        }
        dispatch(m);
        flushDeferred();
        releaseMadeDuring(run);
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

void PegPresentationManager::endAllRuns(int32_t result) {
    if (modalRuns_ > 0) {
        ending_ = true;
        endResult_ = result;
        wake();
    }
    for (Run* run = innermost_; run; run = run->outer) {
        if (run->window && !run->ended) {
            run->ended = true;
            run->result = result;
        }
    }
}

void PegPresentationManager::whenOutermost(std::function<void()> work) {
    if (modalRuns_ == 0 && deferred_.empty() && parked_.empty()) {
        work();
        return;
    }
    deferred_.push_back(std::move(work));
}

void PegPresentationManager::park(PegThing* thing) {
    if (std::find(parked_.begin(), parked_.end(), thing) != parked_.end()) return;
    if (thing->parent()) thing->parent()->remove(thing, true);
    PegMessageQueue* queue = getPegMessageQueue();
    // The thing and everything in it: no timer, queued message or run refers to it any more.
    std::vector<PegThing*> pending{thing};
    while (!pending.empty()) {
        PegThing* one = pending.back();
        pending.pop_back();
        if (queue) {
            queue->killTimer(one, 0);
            queue->purge(one);
        }
        if (focus_ == one) focus_ = nullptr;
        for (Run* run = innermost_; run; run = run->outer) {
            if (run->window == one && !run->ended) {
                run->windowGone = true;
                run->ended = true;
                wake();
            }
            if (run->opener == one && !run->ended) {
                run->ended = true;
                run->result = kOpenerGoneResult;
                wake();
            }
        }
        for (PegThing* child = one->firstChild(); child; child = child->nextSibling()) pending.push_back(child);
    }
    parked_.push_back(thing);
    // Parked from a handler in the queue's wait, it goes once the wait has returned.
    if (innermost_ && innermost_->window && thing->serial() >= innermost_->firstSerial) wake();
}

void PegPresentationManager::releaseMadeDuring(const Run& run) {
    // Otherwise a box left open would keep every window opened and closed over it until the
    // outermost run returns, and a stream of them would use up the heap.
    if (!run.window || innermost_ != &run || dispatching_ != run.dispatchBase) return;
    const auto madeDuring = [&run](PegThing* thing) {
        std::vector<PegThing*> pending{thing};
        while (!pending.empty()) {
            PegThing* one = pending.back();
            pending.pop_back();
            if (one->serial() < run.firstSerial) return false;
            for (PegThing* child = one->firstChild(); child; child = child->nextSibling()) pending.push_back(child);
        }
        return true;
    };
    for (auto it = parked_.begin(); it != parked_.end();) {
        if (!madeDuring(*it)) {
            ++it;
            continue;
        }
        PegThing* thing = *it;
        parked_.erase(it);
        delete thing;
        // The deletion may have parked or deleted others: look again from the start.
        it = parked_.begin();
    }
}

void PegPresentationManager::wake() {
    // Ended from the queue's own wait (a bus message's handler), a run returns at the next message.
    if (PegMessageQueue* queue = getPegMessageQueue()) {
        PegMessage m;
        m.type = kMsgWake;
        m.target = this;
        queue->push(m);
    }
}

void PegPresentationManager::flushDeferred() {
    // The parked things first: they were to go before the teardown that followed them.
    while (modalRuns_ == 0 && dispatching_ == 0 && (!deferred_.empty() || !parked_.empty())) {
        while (modalRuns_ == 0 && dispatching_ == 0 && !parked_.empty()) {
            PegThing* thing = parked_.front();
            parked_.erase(parked_.begin());
            delete thing;
        }
        std::vector<std::function<void()>> work;
        work.swap(deferred_);
        // A box the work opens ends at once (ending_ holds until all work is done).
        for (auto& one : work) one();
    }
    if (modalRuns_ == 0 && deferred_.empty()) ending_ = false;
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
    ++dispatching_;
    PegThing* const outer = receiver_;
    receiver_ = receiver;
    receiver->message(message);
    receiver_ = outer;
    --dispatching_;
    flushDeferred();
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
    std::erase(parked_, thing);
    for (Run* run = innermost_; run; run = run->outer) {
        if (run->window == thing) {
            run->window = nullptr;
            run->windowGone = true;
            run->ended = true;
        }
        if (run->opener == thing) run->opener = nullptr;
        if (run->taken == thing) run->taken = nullptr;
    }
    if (receiver_ == thing) receiver_ = nullptr;
}

}  // namespace peg
