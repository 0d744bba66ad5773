#include "swc/cinoppermanentreverseiteration.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

namespace {

constexpr uint16_t kIterationPermanentReverseY = PARI::SEW_PERMANENT_REVERSE_Y;

}  // namespace

CInOpPermanentReverseIteration::CInOpPermanentReverseIteration(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpPermanentReverseIteration::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() == nullptr) return;
    const bool on = PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true) &&
                    parameter->getValue(PARI::CParameter::TEMP, true)->asBool();
    writeRequested(ParameterPtr(new PARI::CParameter(kIterationPermanentReverseY, new PARI::CVariant(on))));
}

}  // namespace SWC
