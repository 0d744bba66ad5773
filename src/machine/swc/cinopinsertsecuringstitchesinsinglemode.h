#pragma once
// Securing stitches requested while a single pattern is sewn: on a standing
// // machine at the pattern's last segment the pattern restarts from its start.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpInsertSecuringStitchesInSingleMode : public CInOperation {
public:
    explicit CInOpInsertSecuringStitchesInSingleMode(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
