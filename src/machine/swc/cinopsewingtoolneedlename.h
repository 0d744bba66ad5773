#pragma once
// Another needle: the presser-foot recommendation is recomputed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSewingToolNeedleName : public CInOperation {
public:
    explicit CInOpSewingToolNeedleName(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
