/*
 * Passes the change on as a plain signal; the new offset is not read from the parameter here.
 */
#include "swc/cinopthreadtensionoffsetchanged.h"

#include "swc/isewingcontroller.h"

namespace SWC {

CInOpThreadTensionOffsetChanged::CInOpThreadTensionOffsetChanged(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpThreadTensionOffsetChanged::onParamChanged(const ConstParameterPtr&) { controller().updateThreadTension(); }

}  // namespace SWC
