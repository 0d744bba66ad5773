#pragma once
// The emulator's framework events (ids 29801-29804).
#include <cstdint>

#include "framework/omtypedevent.h"
#include "symi/cconfirmationtoken.h"

namespace PFE {

enum : int16_t {
    evPFEStartup_id = 29801,
    evPFEDoInitialize_id = 29802,
    evPFEStart_id = 29803,
    evPFEStop_id = 29804,
};

// Runs the load step on the emulator's thread.
class evPFEStartup : public OMTypedEvent<evPFEStartup, evPFEStartup_id> {};

// With an empty token: an item has announced itself (starts the ticker). With
// a token: the initialise phase, carried to the emulator's thread.
class evPFEDoInitialize : public OMTypedEvent<evPFEDoInitialize, evPFEDoInitialize_id> {
public:
    explicit evPFEDoInitialize(SYMI::CConfirmationTokenPtr token = SYMI::CConfirmationTokenPtr())
        : token(std::move(token)) {}
    SYMI::CConfirmationTokenPtr token;
};

class evPFEStart : public OMTypedEvent<evPFEStart, evPFEStart_id> {};
class evPFEStop : public OMTypedEvent<evPFEStop, evPFEStop_id> {};

}  // namespace PFE
