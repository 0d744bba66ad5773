#pragma once
// Takes relative changes of the cutting-space width, fitted to the machine's
// // resolution, while a lateral change is allowed (absolute requests are
// // written by the default operation).
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternCuttingSpaceWidth : public CInOperation {
public:
    explicit CInOpPatternCuttingSpaceWidth(ISewingController* controller);

    void onParamChangedRelative(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
