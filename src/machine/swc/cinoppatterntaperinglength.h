#pragma once
// Writes a tapering length; a change larger than 0.01 is at least one
// // tapering step (the scaled length of the current element).
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternTaperingLength : public CInOperation {
public:
    explicit CInOpPatternTaperingLength(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    // The smallest change of the tapering length: the scaled Y extent of the
    // current element, 0.3 without one.
    static double taperingStep();
};

}  // namespace SWC
