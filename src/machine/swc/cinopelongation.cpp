/*
 * Writes the requested elongation and, when it is the elongation factor, a matching size factor
 * after it. Requests that arrive while the machine runs are dropped, not kept for later.
 */
#include "swc/cinopelongation.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

enum : uint16_t {
    kElongationFactor = PARI::SEW_ELONGATION_FACTOR,
    kElongationSizeFactor = PARI::SEW_ELONGATION_SIZE_FACTOR,
};

}  // namespace

CInOpElongation::CInOpElongation(ISewingController* controller) : CInOperation(controller) {}

void CInOpElongation::write(const ParameterPtr& parameter) {
    if (writeControlLink(parameter, true, true, false)) return;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "setControlLinkValue(aParameter)   Parameter: " << parameter->getName() << " failed";
    }
}

void CInOpElongation::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull() || controller().isMachineRunning()) return;
    write(copyOf(parameter));
    // Other ids, the size factor among them, end here, so a size change does not reach back to the
    // elongation factor.
    if (parameter->getId() != kElongationFactor || !PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) {
        return;
    }
    const int32_t factor = parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
    ParameterPtr size = controlInput(kElongationSizeFactor);
    if (!hasValue(size)) return;
    // Starting from the current control input keeps everything but the value: a factor of 3 sets
    // the size to 3.0.
    ParameterPtr copy(size->clone());
    copy->setTempFloat(static_cast<float>(factor));
    write(copy);
}

}  // namespace SWC
