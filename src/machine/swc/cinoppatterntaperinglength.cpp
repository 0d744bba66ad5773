#include "swc/cinoppatterntaperinglength.h"

#include <cmath>

#include "pari/cvariant.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

CInOpPatternTaperingLength::CInOpPatternTaperingLength(ISewingController* controller) : CInOperation(controller) {}

double CInOpPatternTaperingLength::taperingStep() {
    double step = 0.3;
    if (USPI::IUniversalSewingProcessor* processor = usp()) processor->setCurrentElementValue(step);
    return step;
}

void CInOpPatternTaperingLength::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull()) return;
    const double step = taperingStep();
    ParameterPtr request = copyOf(parameter);
    ParameterPtr link = controlInput(parameter->getId());
    if (hasValue(request) && hasValue(link)) {
        const double current = link->getValue(PARI::CParameter::TEMP, true)->asDouble();
        double requested = request->getValue(PARI::CParameter::TEMP, true)->asDouble();
        double delta = std::fabs(requested - current);
        if (delta > 0.01) {
            if (delta < step) delta = step;
            if (current > requested) delta = -delta;
            requested = current + delta;
            request->setTempFloat(static_cast<float>(requested));
        }
    }
    if (!writeControlLink(request, true, true, false)) {
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "setControlLinkValue(aParameter)   Parameter: " << request->getName() << " failed";
        }
    }
    refreshStitchSnapShot(-1);
}

}  // namespace SWC
