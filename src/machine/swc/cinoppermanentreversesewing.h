#pragma once
// Writes permanent reverse sewing while a pattern processor exists.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPermanentReverseSewing : public CInOperation {
public:
    explicit CInOpPermanentReverseSewing(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
