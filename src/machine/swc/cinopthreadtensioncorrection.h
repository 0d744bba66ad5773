#pragma once
// Adds a requested correction to the pattern's thread tension.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpThreadTensionCorrection : public CInOperation {
public:
    explicit CInOpThreadTensionCorrection(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
