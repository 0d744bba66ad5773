#include "swc/cinopoffsetx.h"

namespace SWC {

CInOpOffsetX::CInOpOffsetX(ISewingController* controller) : CInOperation(controller) {}

void CInOpOffsetX::onParamChanged(const ConstParameterPtr& parameter) {
    if (!isLateralChangeAllowed()) return;
    clearNeedleBarRangeFittedIfStopped();
    CInOperation::onParamChanged(parameter);
}

void CInOpOffsetX::onParamChangedRelative(const ConstParameterPtr& parameter) {
    if (isLateralChangeAllowed()) CInOperation::onParamChangedRelative(parameter);
}

}  // namespace SWC
