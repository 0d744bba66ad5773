#pragma once
// The upper feed switched: the presser-foot recommendation is recomputed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpUpperFeedIsActivatedObserver : public CInOperation {
public:
    explicit CInOpUpperFeedIsActivatedObserver(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
