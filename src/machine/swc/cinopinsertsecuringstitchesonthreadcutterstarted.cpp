#include "swc/cinopinsertsecuringstitchesonthreadcutterstarted.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr uint16_t kOnThreadCutter = PARI::TQX_INSERT_SECURING_STITCHES_ON_TC;

}  // namespace

CInOpInsertSecuringStitchesOnThreadCutterStarted::CInOpInsertSecuringStitchesOnThreadCutterStarted(
    ISewingController* controller)
    : CInOperation(controller) {}

void CInOpInsertSecuringStitchesOnThreadCutterStarted::onParamChanged(const ConstParameterPtr& parameter) {
    if (PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true) && parameter->getId() == kOnThreadCutter &&
        parameter->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        controller().updateTieUpStitches();
    }
    CInOperation::onParamChanged(parameter);
}

}  // namespace SWC
