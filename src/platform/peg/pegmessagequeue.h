#pragma once
// The kit's message queue with its timer list. This in-memory queue never blocks: when it is
// empty, pop asks idle() and, when that brings nothing, answers the exit message so that the
// innermost loop ends. The program's queue derives from it and overrides push, pop, fold and purge.
#include <cstdint>
#include <deque>
#include <vector>

#include "peg/pegrecords.h"

namespace peg {

class PegThing;

class PegMessageQueue {
public:
    PegMessageQueue() = default;
    PegMessageQueue(const PegMessageQueue&) = delete;
    PegMessageQueue& operator=(const PegMessageQueue&) = delete;
    virtual ~PegMessageQueue();

    virtual void push(const PegMessage& message);  // forwards to the other form
    virtual void push(PegMessage* message);
    virtual void pop(PegMessage& out);
    // Replaces the first queued message of the same type, target and data word, else pushes.
    virtual void fold(const PegMessage& message);
    // Drops every queued message for the thing.
    virtual void purge(PegThing* thing);

    // Timers count ticks of 50 ms; reload 0 is a single shot. A timer of the same thing and id
    // is replaced. Kill with id 0 kills all of the thing's timers.
    void setTimer(PegThing* thing, uint16_t id, int32_t count, int32_t reload);
    void killTimer(PegThing* thing, uint16_t id);
    // One tick: folds a timer message (31, data = id) for every timer that expires.
    void timerTick();
    bool hasTimer(const PegThing* thing, uint16_t id) const;
    // The ticks until the first timer expires; 0 when none runs.
    uint32_t ticksUntilDue() const;
    size_t timerCount() const { return timers_.size(); }

    bool isEmpty() const { return messages_.empty(); }
    size_t size() const { return messages_.size(); }

protected:
    // Called by pop on an empty queue; pushes what is due and answers whether it pushed.
    virtual bool idle() { return false; }

private:
    struct Timer {
        PegThing* thing;
        uint16_t id;
        int32_t count;
        int32_t reload;
    };
    std::deque<PegMessage> messages_;
    std::vector<Timer> timers_;
};

}  // namespace peg
