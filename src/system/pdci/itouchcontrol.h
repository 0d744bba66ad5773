#pragma once
// The touch controller as the touch calibration uses it, and the callback
// through which it reports (from any thread).
#include <cstdint>

namespace PDCI {

class ITouchCalibrationCB {
public:
    virtual ~ITouchCalibrationCB() = default;
    virtual void onCalibrationDone(bool success) = 0;
    virtual void onCalibrationPointDone(bool success) = 0;
};

class ITouchControl {
public:
    virtual ~ITouchControl() = default;
    // After the third point has been reported done.
    virtual void finishCalibration() = 0;
    // Before the first point.
    virtual void startCalibration(ITouchCalibrationCB* callback) = 0;
    // For each point when it is shown (screen pixels).
    virtual void setCalibrationPoint(int32_t x, int32_t y) = 0;
};

}  // namespace PDCI
