#include "swc/cinoppatterncuttingspacewidth.h"

#include "fatal/assertionfailed.h"
#include "swc/cswchelper.h"
#include "swc/swctrace.h"

namespace SWC {

CInOpPatternCuttingSpaceWidth::CInOpPatternCuttingSpaceWidth(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpPatternCuttingSpaceWidth::onParamChangedRelative(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull() || !isLateralChangeAllowed()) return;
    ParameterPtr link = controlInput(parameter->getId());
    if (link.isNull()) {
        if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
            *w << "Parameter " << parameter->getName() << " not supported by ControlLink";
        }
        return;
    }
    TQX_CHECK(link->getId() == parameter->getId());
    ParameterPtr delta = copyOf(parameter);
    fitToResolution(delta);
    writeRequested(CSwcHelper::relative2Abslolut(link, delta, false));
}

}  // namespace SWC
