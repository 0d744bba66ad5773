#pragma once
// The presser-foot stepper as the pressure control uses it: positions in motor
// steps and millimetres of foot height, calibration and the configured range.
#include <cstdint>
#include <optional>

#include "symi/cconfirmationtoken.h"

namespace PLAI {
class IPersistenceMGR;
}

namespace PFPNG1 {

class IPresserFootStepper {
public:
    // Told of every change of the stepper's state: the position while it
    // stands (none while a move runs) and the target of a running move.
    class IStateCB {
    public:
        virtual ~IStateCB() = default;
        virtual void onStepperStateChanged(std::optional<int32_t> position, std::optional<int32_t> next) = 0;
    };

    virtual ~IPresserFootStepper() = default;
    virtual void calibrate(bool /*immediate*/) {}
    virtual void doCalibrate(SYMI::CConfirmationTokenPtr token) = 0;
    virtual void doInitialize(SYMI::CConfirmationTokenPtr token) = 0;
    virtual void moveToPositionMm(double mm) = 0;
    virtual void moveToPosition(int32_t steps) = 0;
    virtual bool readConfiguration(PLAI::IPersistenceMGR* persistence) = 0;
    virtual int32_t getRangeMax() = 0;
    virtual int32_t getRangeMin() = 0;
    // Write the position; false while a move runs.
    virtual bool getPositionSteps(int32_t& steps) = 0;
    virtual bool getPositionMm(double& mm) = 0;
    virtual double stepsToMm(int32_t steps) = 0;
    virtual int32_t mmToSteps(double mm) = 0;
};

}  // namespace PFPNG1
