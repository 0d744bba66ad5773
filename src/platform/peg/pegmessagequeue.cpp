/*
 * Holds messages in first-in, first-out order and turns running timers into timer messages. The
 * pop method takes the front message and falls back on idle() when there is none, while timerTick
 * counts the timers down and folds a message for each that ran out. Messages and timers both keep
 * bare thing pointers: purge clears only the messages and killTimer only the timers, so a thing
 * about to be deleted needs both.
 */
#include "peg/pegmessagequeue.h"

#include <algorithm>

#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegrowcache.h"

namespace peg {

PegMessageQueue::~PegMessageQueue() {
    if (getPegMessageQueue() == this) setPegMessageQueue(nullptr);
}

void PegMessageQueue::push(const PegMessage& message) {
    // The pointer form takes a non-const message, hence the copy. As that call is virtual, an
    // override of the pointer form receives these messages too.
    PegMessage copy = message;
    push(&copy);
}

void PegMessageQueue::push(PegMessage* message) { messages_.push_back(*message); }

void PegMessageQueue::pop(PegMessage& out) {
    // The queue is tested again after idle() answers true, so an idle() that pushed nothing is
    // simply asked once more.
    while (messages_.empty()) {
        if (!idle()) {
            out = PegMessage{};
            out.type = kMsgExit;
            out.target = getPresentationManager();
            return;
        }
    }
    out = messages_.front();
    messages_.pop_front();
}

void PegMessageQueue::fold(const PegMessage& message) {
    for (PegMessage& queued : messages_) {
        if (queued.type == message.type && queued.target == message.target && queued.data == message.data) {
            // The newer message takes over the old one's place in the queue, so folding does not
            // send it to the back.
            queued = message;
            return;
        }
    }
    push(message);
}

void PegMessageQueue::purge(PegThing* thing) {
    std::erase_if(messages_, [thing](const PegMessage& m) { return m.target == thing; });
}

void PegMessageQueue::setTimer(PegThing* thing, uint16_t id, int32_t count, int32_t reload) {
    for (Timer& timer : timers_) {
        if (timer.thing == thing && timer.id == id) {
            timer.count = count;
            timer.reload = reload;
            return;
        }
    }
    timers_.push_back({thing, id, count, reload});
}

void PegMessageQueue::killTimer(PegThing* thing, uint16_t id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.thing == thing && (id == 0 || t.id == id); });
}

bool PegMessageQueue::hasTimer(const PegThing* thing, uint16_t id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.thing == thing && (id == 0 || t.id == id); });
}

uint32_t PegMessageQueue::ticksUntilDue() const {
    uint32_t ticks = 0;
    for (const Timer& timer : timers_) {
        // timerTick decrements before it tests, so a count of 0 or less also runs out on the next
        // tick and counts as 1 here. That keeps 0 free to mean that no timer runs.
        const uint32_t due = timer.count > 1 ? static_cast<uint32_t>(timer.count) : 1;
        if (ticks == 0 || due < ticks) ticks = due;
    }
    return ticks;
}

void PegMessageQueue::timerTick() {
    PegRowCache::tick();
    // Messages are gathered first and folded after the walk: fold is virtual, and an override that
    // set or killed a timer inside the loop would invalidate the iterator.
    std::vector<PegMessage> expired;
    for (auto it = timers_.begin(); it != timers_.end();) {
        // With count 3 and reload 2 a timer expires on the third tick and then on every second
        // one.
        if (--it->count > 0) {
            ++it;
            continue;
        }
        PegMessage m;
        m.type = kMsgTimer;
        m.target = it->thing;
        m.data = it->id;
        expired.push_back(m);
        if (it->reload > 0) {
            it->count = it->reload;
            ++it;
        } else {
            it = timers_.erase(it);
        }
    }
    for (const PegMessage& m : expired) fold(m);
}

}  // namespace peg
