#pragma once
// Clamps a requested pattern scale (SEW_SCALE_X, SEW_SCALE_Y) into its
// // control link's range and writes it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpScaleXY : public CInOperation {
public:
    explicit CInOpScaleXY(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    // Relative scale requests are not made (only the length link asks
    // relatively, for its own id): fatal.
    void onParamChangedRelative(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
