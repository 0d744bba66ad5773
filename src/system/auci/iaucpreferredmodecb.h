#pragma once
// The answer of an automatic-update controller: its preferred start-up mode.
#include <cstdint>

namespace AUCI {

class IAUCPreferredModeCB {
public:
    virtual ~IAUCPreferredModeCB() = default;
    // valid 0 means no preferred mode.
    virtual void onPreferredMode(int32_t valid, int32_t first, int32_t second) = 0;
};

}  // namespace AUCI
