#pragma once
// Sends a service-test command (0 start, 1 step, 2 stop) on the bus.
#include <cstdint>

#include "uicsrc/cuiactionsrc.h"

namespace UICSrc {

class CUIActionSrcCommand : public CUIActionSrc {
public:
    explicit CUIActionSrcCommand(int32_t command) : CUIActionSrc(command) {}
    void performWithValue(float value) override;
};

}  // namespace UICSrc
