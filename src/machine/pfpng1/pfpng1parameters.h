#pragma once
// Ids of the parameters the presser-foot pressure package publishes or reads.
#include <cstdint>

namespace PFPNG1 {

enum : uint16_t {
    TQX_PRESSER_FOOT_POSITION = 313,
    TQX_PFP_CALIBRATION_POSITION = 333,
    TQX_PRESSER_FOOT_STEPPER_POSITION = 374,
};

}  // namespace PFPNG1
