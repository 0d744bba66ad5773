#pragma once
// The answer of a production-test controller: its preferred start-up mode.
#include <cstdint>

namespace SRCI {

class IPTCPreferredModeCB {
public:
    virtual ~IPTCPreferredModeCB() = default;
    // flag 0: no preferred mode.
    virtual void onPreferredMode(int32_t flag, int32_t subMode, int32_t runMode) = 0;
};

}  // namespace SRCI
