#pragma once
// The length-measurement sensor's callback as far as sewing relies on it:
// switching measurement on and off sets the wait flag of the clock generator,
// and each new length value reaches the sewing worker. A stand-in until the
// measurement itself exists.
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "swc/aswcobject.h"

namespace SWC {

class CSwcOperations;
class ISewingController;

class CSwcLMSSensorCB : public OMReactive, public ASwcObject {
public:
    // A null controller is fatal; the statechart runs on the thread.
    CSwcLMSSensorCB(ISewingController* controller, OMThread* thread, bool active);
    ~CSwcLMSSensorCB() override;

    bool startBehavior() override;
    void setItsCSwcOperations(CSwcOperations* operations) { itsCSwcOperations = operations; }
    CSwcOperations* getItsCSwcOperations() const { return itsCSwcOperations; }

    // Measurement switched on (wait for its values) or off.
    void setLMSActive(bool active);
    // The tool's resolution in micrometres per step (333 until set).
    void setToolResolution(int32_t resolution);
    int32_t getToolResolution() const { return myToolResolution; }
    // Steps of a length in millimetres at the current resolution.
    int32_t lengthToSteps(double length) const;
    // A new measured value in steps: kept, and the sewing worker is told.
    void setSensorSteps(int32_t steps);
    int32_t getSensorSteps() const { return mySensorSteps; }

    // Each posted only while none of its class is pending.
    void receiveEvSwcWaitForLmsPresserFootIsPossible();
    void receiveEvSwcLmsPresserFootIsPossibleSignaled();

    const char* getStateName() const;

private:
    ISewingController* itsISewingController;
    CSwcOperations* itsCSwcOperations = nullptr;
    int32_t myToolResolution = 333;
    int32_t mySensorSteps = 0;
    OMStatechartOf<CSwcLMSSensorCB> chart_{this, "CSwcLMSSensorCB"};
};

}  // namespace SWC
