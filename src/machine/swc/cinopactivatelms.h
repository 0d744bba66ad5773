#pragma once
// The LMS switch SEW_LMS_IS_ACTIVE: true records the length with the sensor
// foot (SEW_LENGTH_CONTROL_MODE 5), false replays it (1); the combination is
// rewound to its LMS pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateLMS : public CInOperation {
public:
    explicit CInOpActivateLMS(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    CSwcCombinationStarter* itsCombinationStarter;
};

}  // namespace SWC
