#pragma once
// Selects a segment of the current pattern: sewing restarts at it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSelectSegment : public CInOperation {
public:
    explicit CInOpSelectSegment(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    CSwcCombinationStarter* itsStarter;
};

}  // namespace SWC
