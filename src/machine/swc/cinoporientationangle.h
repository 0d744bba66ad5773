#pragma once
// Writes the orientation angle of the pattern or the combination.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpOrientationAngle : public CInOperation {
public:
    explicit CInOpOrientationAngle(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
