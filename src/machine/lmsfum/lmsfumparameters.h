#pragma once
// The parameters the length measurement reads, publishes and stores.
#include <cstdint>

namespace LMSFum {

enum : int32_t {
    SEW_LENGTH_CONTROL_MODE = 82,
    TQX_LMS_CHANNEL_A_SENSITIVITY = 191,
    TQX_LMS_CHANNEL_B_SENSITIVITY = 192,
    SRC_CALIBRATION_LMS_DONE = 264,
    SRC_CALIBRATION_LMS_SENSITIVITY_A = 268,
    SRC_CALIBRATION_LMS_SENSITIVITY_B = 269,
    TQX_LMS_REQUIRED = 372,
};

// The sensor's counter input, and the name used where it does not exist.
inline constexpr const char* kCounterPoint = "diLmsAbCounter";
inline constexpr const char* kCounterPointOld = "diLmsCount";

}  // namespace LMSFum
