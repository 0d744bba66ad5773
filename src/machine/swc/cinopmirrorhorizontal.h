#pragma once
// Writes horizontal mirroring; mirroring the combination restarts it at the
// // current pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMirrorHorizontal : public CInOperation {
public:
    explicit CInOpMirrorHorizontal(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;

private:
    void restartAtCurrentPattern();
};

}  // namespace SWC
