#include "swc/cinoporientationangle.h"

#include "swc/swctrace.h"

namespace SWC {

CInOpOrientationAngle::CInOpOrientationAngle(ISewingController* controller) : CInOperation(controller) {}

void CInOpOrientationAngle::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull()) return;
    if (writeControlLink(copyOf(parameter), true, true, false)) return;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "setControlLinkValue(aParameter)   Parameter: " << parameter->getName() << " failed";
    }
}

}  // namespace SWC
