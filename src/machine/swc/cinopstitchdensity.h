#pragma once
// Writes a stitch density while the machine stands.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpStitchDensity : public CInOperation {
public:
    explicit CInOpStitchDensity(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
