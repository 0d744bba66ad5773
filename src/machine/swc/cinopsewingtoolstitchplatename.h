#pragma once
// Another stitch plate: the presser-foot recommendation is recomputed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSewingToolStitchPlateName : public CInOperation {
public:
    explicit CInOpSewingToolStitchPlateName(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
