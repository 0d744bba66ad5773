#pragma once
// The events of the simulation frame, ids 28701 to 38209.
#include <cstdint>

#include "framework/omtypedevent.h"

namespace UICSim {

enum : int16_t { evUICSimLEDChanged_id = 28701 };

// A lamp's LED request arrived: its observers are told on the lamp's thread.
class evUICSimLEDChanged : public OMTypedEvent<evUICSimLEDChanged, evUICSimLEDChanged_id> {};

}  // namespace UICSim
