#pragma once
// One event of a kind waiting for an object: a post while one waits makes none, the one waiting
// stands for every post since, so a burst of callbacks does not drain the event's small pool.
// The object calls taken() where it takes the event, before it reads what the event stands for;
// a latch that is never taken posts once for the object's life.
#include <atomic>
#include <utility>

#include "framework/omcallsite.h"
#include "framework/omreactive.h"

class OMWaitingEvent {
public:
    // The object posted to, with the line of the post for a refusal.
    struct Target {
        Target(OMReactive& object, OMCallSite where = OMCallSite::current()) : object(object), where(where) {}
        OMReactive& object;
        OMCallSite where;
    };

    // Posts a new Event built from the arguments unless one is waiting; true when it posted.
    template <class Event, class... Args>
    bool post(Target to, Args&&... args) {
        if (waiting_.exchange(true)) return false;
        to.object.post(new Event(std::forward<Args>(args)...), to.where);
        return true;
    }
    // As post, where a refusal is no fault (the object is ending): the refused event is deleted
    // and the next post makes a new one; false when refused.
    template <class Event, class... Args>
    bool send(OMReactive& object, Args&&... args) {
        if (waiting_.exchange(true)) return true;
        auto* event = new Event(std::forward<Args>(args)...);
        if (object.send(event)) return true;
        delete event;
        waiting_.store(false);
        return false;
    }
    // The waiting event is taken: the next post makes a new one.
    void taken() { waiting_.store(false); }
    bool isWaiting() const { return waiting_.load(); }

private:
    std::atomic<bool> waiting_{false};
};
