#pragma once
// A subsystem manager as the start-up routine creates it: its place in the
// start-up order, its thread owner name, its creation and its publication.
// Each package with a manager states its entry in "<pkg>subsystem.h"
// (kSubSystem); the start-up routine's table is generated from them, in the
// order of their places.
#include <cstdint>

#include "symi/isubsystemmgr.h"

namespace SYMI {

struct CSubSystemEntry {
    // The place in the start-up order, from 1; no two managers share one.
    int32_t place;
    // The manager's getName(): its thread owner name.
    const char* ownerName;
    ISubSystemMGR* (*create)();
    // Publishes the manager through its package, which registers it with the system manager.
    void (*publish)(ISubSystemMGR* manager);
    // Null, or whether the manager can run in this build (answers false with a
    // trace line when something it needs is missing).
    bool (*available)();
};

template <typename Manager>
ISubSystemMGR* make() {
    return new Manager();
}

template <typename Function>
struct PublishedBy;
template <typename Result, typename Manager>
struct PublishedBy<Result (*)(Manager*)> {
    using type = Manager;
};

// Publishes the manager through the package's static setter (setInstance,
// registerInstance), as the type that setter takes.
template <auto Set>
void publish(ISubSystemMGR* manager) {
    Set(static_cast<typename PublishedBy<decltype(Set)>::type*>(manager));
}

}  // namespace SYMI
