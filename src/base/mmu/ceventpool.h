#pragma once
// Allocation policy of OMTypedEvent for events sent often: each event class
// takes its blocks from a pool of its own, Blocks blocks of the class's size,
// named after the class (or Event::kPoolName) and built during static set-up
// (prepare, called by OMTypedEvent). An empty pool falls back on the heap
// (CUntypedMemPool).
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "mmu/cuntypedmempool.h"

namespace MMU {

// The class name without namespaces, kept for the life of the process.
const char* eventPoolName(const std::type_info& type);
// Fatal unless the size asked for is the class's own.
void checkEventSize(std::size_t asked, std::size_t own);

template <uint16_t Blocks>
struct CEventPool {
    template <class Event>
    static CUntypedMemPool& pool() {
        // Never destroyed: events may come back while the process ends.
        static CUntypedMemPool* const blocks = new CUntypedMemPool(Blocks, sizeof(Event), nameOf<Event>());
        return *blocks;
    }
    template <class Event>
    static void prepare() {
        pool<Event>();
    }
    template <class Event>
    static void* allocate(std::size_t size) {
        checkEventSize(size, sizeof(Event));
        return pool<Event>().allocate();
    }
    template <class Event>
    static void free(void* block, std::size_t) {
        pool<Event>().free(block);
    }

private:
    template <class Event>
    static const char* nameOf() {
        if constexpr (requires { Event::kPoolName; }) {
            return Event::kPoolName;
        } else {
            return eventPoolName(typeid(Event));
        }
    }
};

}  // namespace MMU
