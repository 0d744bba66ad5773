#pragma once
// The manual switch SEW_MANUAL_IS_ACTIVE: true remembers the length-control
// mode in force and lets the user end the pattern (SEW_LENGTH_CONTROL_MODE
// 4); false brings the remembered mode back.
#include "swc/cinoperation.h"

namespace SWC {

class CSwcCombinationStarter;

class CInOpActivateManual : public CInOperation {
public:
    explicit CInOpActivateManual(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    CSwcCombinationStarter* itsCombinationStarter;
};

}  // namespace SWC
