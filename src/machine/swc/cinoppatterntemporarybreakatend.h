#pragma once
// A temporary break at the current pattern's end, unless the pattern forbids
// // it; any request asks for it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpPatternTemporaryBreakAtEnd(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    void trigger() override;
};

}  // namespace SWC
