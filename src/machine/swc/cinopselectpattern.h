#pragma once
// Selects a pattern of the combination: sewing restarts at it and the stitch
// // manager enters editing with the selection valid.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSelectPattern : public CInOperation {
public:
    explicit CInOpSelectPattern(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    CSwcCombinationStarter* itsStarter;
};

}  // namespace SWC
