#pragma once
// Writes the cutting-space or darning length (both always hold the same
// // value); on a standing machine the measured length is then replayed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternCuttingSpaceLength : public CInOperation {
public:
    explicit CInOpPatternCuttingSpaceLength(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
