#pragma once
// The client of an input poller: told the value read when polling starts and
// every value that differs enough from the last one reported.
#include <cstdint>

namespace UHDI {

class IInputPollerCB {
public:
    virtual ~IInputPollerCB();
    virtual void onInputChanged(uint32_t value) = 0;
};

}  // namespace UHDI
