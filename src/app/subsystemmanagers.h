#pragma once
// The subsystem managers the entry creates, in life-cycle order.
#include <cstddef>

namespace SYMI {
class ISubSystemMGR;
}

namespace APP {

struct CSubSystemEntry {
    const char* ownerName;
    SYMI::ISubSystemMGR* (*create)();
    // Publishes the manager through its package, which registers it with the system manager.
    void (*publish)(SYMI::ISubSystemMGR* manager);
    // Null, or whether the manager can run in this build (answers false with a
    // trace line when something it needs is missing).
    bool (*available)();
};

// The managers that exist in this build, in the order of the full table.
const CSubSystemEntry* getSubSystemEntries(std::size_t& count);

}  // namespace APP
