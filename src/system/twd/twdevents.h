#pragma once
// The thread watchdog's event: stops a parasite; it holds a copy of a
// confirmation token until it goes.
#include "framework/omtypedevent.h"
#include "symi/cconfirmationtoken.h"

namespace TWD {

enum : int16_t { evTWDStop_id = 3001 };

class evTWDStop : public OMTypedEvent<evTWDStop, evTWDStop_id> {
public:
    explicit evTWDStop(SYMI::CConfirmationTokenPtr token) : token(std::move(token)) {}
    SYMI::CConfirmationTokenPtr token;
};

}  // namespace TWD
