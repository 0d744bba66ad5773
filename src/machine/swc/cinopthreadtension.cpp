/*
 * Lets the base class handle the request first and then gives the controller its own copy of the
 * parameter.
 */
#include "swc/cinopthreadtension.h"

#include "swc/isewingcontroller.h"

namespace SWC {

CInOpThreadTension::CInOpThreadTension(ISewingController* controller) : CInOperation(controller) {}

void CInOpThreadTension::onParamChanged(const ConstParameterPtr& parameter) {
    // A null parameter reaches neither the base class nor the controller.
    if (parameter.isNull()) return;
    CInOperation::onParamChanged(parameter);
    controller().updateThreadTensionStrategy(copyOf(parameter));
}

}  // namespace SWC
