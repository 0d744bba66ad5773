#pragma once
// The machine's upper feed factor or offset changed: the upper feed's motion
// // is recomputed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMachineUpperFeedYFactorChanged : public CInOperation {
public:
    explicit CInOpMachineUpperFeedYFactorChanged(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
