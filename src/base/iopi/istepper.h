#pragma once
// A stepper motor: a motion is prepared with the current ramp strategy and
// then started with one of the two execute forms.
#include <cstdint>

#include "iopi/inumericiopoint.h"
#include "mmu/crcptr.h"

namespace IOPI {

class IDigitalInput;
class IInterruptCB;
class IStepperRampStrategy;

class IStepper : public INumericIOPoint {
public:
    // End conditions on a sensor, judged against its value at the start of the motion.
    enum EEndCondition : int32_t {
        EC_NONE = 0,
        EC_POSITIVE_EDGE = 1,
        EC_NEGATIVE_EDGE = 2,
        EC_BOTH_EDGES = 3,
    };

    class IStepperMotionDoneCB {
    public:
        virtual ~IStepperMotionDoneCB() = default;
        // status is 1; stepsAfterEnd: the steps made after the end condition was
        // met, signed against the motion's direction (0 when none was met).
        virtual void onMotionDone(int32_t status, int32_t stepsAfterEnd) = 0;
    };

    // Starts the prepared motion; it stops early when the end condition is met
    // on the sensor; done is told when the motion is over.
    virtual bool doExecuteMotion(int32_t endCondition, IDigitalInput* sensor, IStepperMotionDoneCB* done);
    // Starts the prepared motion; done's onInterrupt when it is over.
    virtual bool doExecuteMotion(IInterruptCB* done);
    // Computes a motion of steps (sign = direction) taking at most maxTimeUs;
    // false without a ramp strategy or when the ramp cannot be built.
    virtual bool doPrepareMotion(int32_t steps, int32_t maxTimeUs);
    virtual void setRampStrategy(const MMU::CRcPtr<IStepperRampStrategy>& strategy);
    // (EC_NONE, null) clears the end condition; this version supports no other.
    virtual void setEndCondition(int32_t endCondition, IDigitalInput* sensor);

    // Null for null and for a point of another kind.
    static IStepper* fromIOPoint(IIOPoint* point) { return dynamic_cast<IStepper*>(point); }
};

}  // namespace IOPI
