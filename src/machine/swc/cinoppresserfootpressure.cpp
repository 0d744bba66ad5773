#include "swc/cinoppresserfootpressure.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

namespace {

constexpr uint16_t kPressureDedicated = PARI::SEW_DEDICATED_PRESSER_FOOT_PRESSURE;

}  // namespace

CInOpPresserFootPressure::CInOpPresserFootPressure(ISewingController* controller) : CInOperation(controller) {}

void CInOpPresserFootPressure::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    ParameterPtr dedicated = controlInput(kPressureDedicated);
    if (dedicated.isNull() || !dedicated->isLayerSet(PARI::CParameter::USER)) {
        writeControlLink(copyOf(parameter), true, true, false);
        return;
    }
    const float value = static_cast<float>(parameter->getValue(PARI::CParameter::TEMP, true)->asDouble());
    writeControlLink(ParameterPtr(new PARI::CParameter(kPressureDedicated, new PARI::CVariant(value))), true, true,
                     false);
}

}  // namespace SWC
