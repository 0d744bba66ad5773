#pragma once
// Gives every pattern of the combination the largest scale of any of them
// // (SEW_MAKE_SAME_WIDTH, SEW_MAKE_SAME_LENGTH); the requested value is not
// // looked at.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMakeSameXY : public CInOperation {
public:
    explicit CInOpMakeSameXY(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
