#pragma once
// Securing stitches once the thread cutter has started: the controller builds
// // them before the request is written.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpInsertSecuringStitchesOnThreadCutterStarted : public CInOperation {
public:
    explicit CInOpInsertSecuringStitchesOnThreadCutterStarted(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
