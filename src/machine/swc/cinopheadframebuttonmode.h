#pragma once
// Applies the head-frame button mode (reverse sewing or back stepping on the
// // reverse key).
#include "swc/cinoperation.h"

namespace SWC {

class CInOpHeadFrameButtonMode : public CInOperation {
public:
    explicit CInOpHeadFrameButtonMode(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
};

}  // namespace SWC
