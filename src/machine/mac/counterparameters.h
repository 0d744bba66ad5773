#pragma once
// The catalogue ids of the machine's counter figures and the arithmetic of
// their values, shared by the machine observer and the maintenance watchdog.
#include <cstdint>

namespace MAC {

enum : int32_t {
    TQX_STITCHES_OVER_MAINTENANCE = 252,
    TQX_STITCHES_OVER_LUBRICATION = 254,
    TQX_TIME_POWER_ON = 468,
    TQX_TIME_STANDBY = 469,
    TQX_TIME_WORKING = 470,
    TQX_TIME_SEWING = 471,
    TQX_TIME_EMBROIDERY = 472,
    TQX_TIME_DQP = 473,
    TQX_STITCHES_TOTAL = 474,
    TQX_STITCHES_TOTAL_SEWING = 475,
    TQX_STITCHES_TOTAL_EMBROIDERY = 476,
    TQX_STITCHES_TOTAL_DQP = 477,
    TQX_STITCHES_SINCE_LAST_LUBRICATION = 490,
    TQX_STITCHES_SINCE_LAST_MAINTENANCE = 491,
    TQX_FLASH_FREE_SIZE_KB = 513,
};

// The figures are signed 32-bit values; sums, differences and products wrap as they do.
inline int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

}  // namespace MAC
