#pragma once
// The system mode last announced by the machine controller, readable from any
// thread; (9, 163) before the first announcement.
#include <cstdint>

namespace MACI {

class CSystemModeCache {
public:
    static void set(int32_t runMode, int32_t subMode);
    static void get(int32_t& runMode, int32_t& subMode);
};

}  // namespace MACI
