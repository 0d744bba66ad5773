#pragma once
// Rescales every pattern of the combination by the ratio of a requested
// // combination scale to the combination's common scale (the largest pattern
// // scale).
#include "swc/cinoperation.h"

namespace SWC {

class CInOpCombinationScaleXY : public CInOperation {
public:
    explicit CInOpCombinationScaleXY(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    // Answers the common scale before the rescaling.
    float scalePatterns(uint16_t patternId, float scale);
};

}  // namespace SWC
