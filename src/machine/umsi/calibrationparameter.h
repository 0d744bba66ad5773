#pragma once
// The speed calibration's parameters, read from the last published values.
#include <cstdint>

namespace UMSI {

enum : int32_t {
    kCalibrationSpeedOffsetId = 265,
    kCalibrationSpeedFactorId = 266,
    kCalibrationSpeedDivisorId = 267,
    kCalibrationSpeed55rpmValueId = 290,
    kCurrentSpeedId = 158,
};

// The parameter's value as a long; false when it was never published or has no number.
bool readLongParameter(int32_t id, int32_t& value);

}  // namespace UMSI
