#include "swc/cinoppermanentreversesewing.h"

namespace SWC {

CInOpPermanentReverseSewing::CInOpPermanentReverseSewing(ISewingController* controller) : CInOperation(controller) {}

void CInOpPermanentReverseSewing::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() != nullptr) CInOperation::onParamChanged(parameter);
}

}  // namespace SWC
