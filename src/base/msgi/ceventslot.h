#pragma once
// Room for one event inside the object it carries (or the one it goes to): the
// object's first trip through an event queue then needs no allocation. An event
// built in the slot frees it when it is released; while the slot is taken,
// further events come from their usual allocation.
#include <atomic>
#include <cstddef>

namespace MSGI {

class CEventSlot {
public:
    static constexpr std::size_t kSize = 64;

    CEventSlot() = default;
    CEventSlot(const CEventSlot&) = delete;
    CEventSlot& operator=(const CEventSlot&) = delete;

    // The room, or null while an event occupies it.
    void* claim() {
        // A plain look first: a taken room costs no exclusive access to its line.
        if (taken_.load(std::memory_order_relaxed)) return nullptr;
        bool expected = false;
        return taken_.compare_exchange_strong(expected, true, std::memory_order_acquire) ? storage_ : nullptr;
    }
    // claim by a thread that alone can reach the object holding the room (its
    // only reference): nobody claims or frees the room meanwhile, and a plain
    // store takes it.
    void* claimAlone() {
        if (taken_.load(std::memory_order_relaxed)) return nullptr;
        taken_.store(true, std::memory_order_relaxed);
        return storage_;
    }
    // Called by the event, after it destroyed itself in the room.
    void free() { taken_.store(false, std::memory_order_release); }

    // Ends an event built in this room: destroys it, frees the room, and only
    // then gives back the reference it held on the carried object, which may
    // own the room and go with that reference.
    template <class Event, class Carried>
    void release(Event* event, Carried* carried) {
        event->~Event();
        free();
        if (carried != nullptr) carried->release();
    }

private:
    std::atomic<bool> taken_{false};
    alignas(std::max_align_t) unsigned char storage_[kSize];
};

}  // namespace MSGI
