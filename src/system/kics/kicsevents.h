#pragma once
// The events of the key input control.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace KICS {

enum : int16_t { evKICSTerminate_id = 15401, evKICSPrepareTerminate_id = 15402 };

// End the statechart.
class evKICSTerminate : public OMTypedEvent<evKICSTerminate, evKICSTerminate_id, MMU::CEventPool<8>> {};
// Leave the bus and wait for the end.
class evKICSPrepareTerminate
    : public OMTypedEvent<evKICSPrepareTerminate, evKICSPrepareTerminate_id, MMU::CEventPool<8>> {};

}  // namespace KICS
