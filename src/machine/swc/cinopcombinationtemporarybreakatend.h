#pragma once
// A temporary break at the combination's end; any request asks for it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpCombinationTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpCombinationTemporaryBreakAtEnd(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    void trigger() override;
};

}  // namespace SWC
