#pragma once
// The thread-tension offset changed: the tension is recomputed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpThreadTensionOffsetChanged : public CInOperation {
public:
    explicit CInOpThreadTensionOffsetChanged(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
