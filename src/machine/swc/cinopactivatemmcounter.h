#pragma once
// The millimetre-counter switch SEW_MM_COUNTER_IS_ACTIVE: true records the
// length in millimetres (SEW_LENGTH_CONTROL_MODE 6), false replays it (7);
// the combination is rewound to its millimetre-counter pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateMmCounter : public CInOperation {
public:
    explicit CInOpActivateMmCounter(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    CSwcCombinationStarter* itsCombinationStarter;
};

}  // namespace SWC
