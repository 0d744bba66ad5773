#pragma once
// The stitch-counter switch SEW_STITCH_COUNTER_IS_ACTIVE. In a combination
// whose first pattern carries a length-measuring switch it selects recording
// (SEW_LENGTH_CONTROL_MODE 2) or replay (3); otherwise it switches the stitch
// counter on (recording) and off (no length control) in turn.
#include "swc/cinoperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateStitchCounter : public CInOperation {
public:
    explicit CInOpActivateStitchCounter(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    static bool hasLengthMeasuringSwitches();
    void selectStitchCounterMode(const ParameterPtr& requested, bool recording);
    void toggleStitchCounter(const ParameterPtr& requested, bool switchedOn);
    void rewindToStitchCounterPattern();

    CSwcCombinationStarter* itsCombinationStarter;
};

}  // namespace SWC
