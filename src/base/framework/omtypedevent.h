#pragma once
// The template of every event class of the system: its fixed id, isTypeOf
// comparing with it, and class-level allocation by a policy: the global
// allocation by default, the framework's memory manager for the framework's
// own events (OMFrameworkAllocation), or a pool of the class's own
// (MMU::CEventPool<Blocks>).
// Events keep deleteAfterConsume: the receiving thread releases them.
//
//   enum : int16_t { evFOOStart_id = 1234, evFOOSet_id = 1235 };
//   class evFOOStart : public OMTypedEvent<evFOOStart, evFOOStart_id> {};
//   class evFOOSet : public OMTypedEvent<evFOOSet, evFOOSet_id, MMU::CEventPool<8>> {
//   public:
//       explicit evFOOSet(int32_t value) : value(value) {}
//       int32_t value;
//   };
#include <cstddef>
#include <cstdint>
#include <new>

#include "framework/omevent.h"
#include "framework/ommemorymanager.h"

// An allocation policy gives allocate and free, and prepare, which builds what
// the class's allocation needs; every event class calls it during static set-up.

// Allocation policy: the program's global allocation.
struct OMGlobalAllocation {
    template <class Event>
    static void prepare() {}
    template <class Event>
    static void* allocate(std::size_t size) {
        return ::operator new(size);
    }
    template <class Event>
    static void free(void* block, std::size_t) {
        ::operator delete(block);
    }
};

// Allocation policy: the framework's memory manager.
struct OMFrameworkAllocation {
    template <class Event>
    static void prepare() {}
    template <class Event>
    static void* allocate(std::size_t size) {
        return OMMemoryManager::instance()->allocate(size);
    }
    template <class Event>
    static void free(void* block, std::size_t size) {
        OMMemoryManager::instance()->free(block, size);
    }
};

// Self is the event class itself; Base an event base of the package (derived
// from OMEvent and default-constructible) when its events share fields.
template <class Self, int16_t Id, class Allocation = OMGlobalAllocation, class Base = OMEvent>
class OMTypedEvent : public Base {
public:
    static constexpr int16_t kId = Id;

    OMTypedEvent() { this->setId(Id); }
    bool isTypeOf(int16_t id) const override {
        (void)kPrepared;
        return id == Id;
    }

    // Instantiates the class's set-up for a class that no code sends (prepareEventClasses).
    static void prepareClass() { (void)kPrepared; }

    static void* operator new(std::size_t size) { return Allocation::template allocate<Self>(size); }
    static void operator delete(void* block, std::size_t size) { Allocation::template free<Self>(block, size); }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

private:
    // The class's pool, when its policy has one, is built during static set-up.
    static inline const bool kPrepared = (Allocation::template prepare<Self>(), true);
};

// Builds the pools of event classes that the program declares but never sends, as the static
// set-up builds every event class's pool; an events header names them in an inline variable:
//   inline const bool kUnsentEventPools = prepareEventClasses<evFOOIdle, evFOOReset>();
template <class... Events>
bool prepareEventClasses() {
    (Events::prepareClass(), ...);
    return true;
}
