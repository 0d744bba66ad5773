#pragma once
// Rewinds to the start of the current pattern (the only rewind supported).
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternRewind : public CInOperation {
public:
    explicit CInOpPatternRewind(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    void trigger() override;

private:
    CSwcCombinationStarter* itsStarter;
};

}  // namespace SWC
