#pragma once
// The events of the manual increment encoders.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace MIES {

enum : int16_t { evMIESPrepareTerminate_id = 16201, evMIESTerminate_id = 16202 };

// Leave the bus and wait for the end.
class evMIESPrepareTerminate
    : public OMTypedEvent<evMIESPrepareTerminate, evMIESPrepareTerminate_id, MMU::CEventPool<8>> {};
// End the statechart.
class evMIESTerminate : public OMTypedEvent<evMIESTerminate, evMIESTerminate_id, MMU::CEventPool<8>> {};

}  // namespace MIES
