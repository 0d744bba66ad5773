#pragma once
// Framework events of the control window.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace platform {
class ControlWindows;
}

namespace PFGWin32 {

enum : int16_t { evPFGWin32Startup_id = 19201 };

// Carries the window layer whose thread owns every window.
class evPFGWin32Startup : public OMTypedEvent<evPFGWin32Startup, evPFGWin32Startup_id, MMU::CEventPool<8>> {
public:
    explicit evPFGWin32Startup(platform::ControlWindows* windows = nullptr) : windows(windows) {}
    platform::ControlWindows* windows;
};

}  // namespace PFGWin32
