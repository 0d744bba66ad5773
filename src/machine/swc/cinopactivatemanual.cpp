/*
 * Splits the manual switch by the value it carries. On writes length-control mode 4 in place of
 * the request; off writes the request itself and then has the combination starter apply its
 * length-control mode. Both branches refresh the stitch snapshot.
 */
#include "swc/cinopactivatemanual.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr uint16_t kManualLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
constexpr int32_t kManualMode = 4;

}  // namespace

CInOpActivateManual::CInOpActivateManual(ISewingController* controller)
    : CInOperation(controller), itsCombinationStarter(controller->getItsCSwcCombinationStarter()) {}

void CInOpActivateManual::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull() || controlInput(kManualLengthControlMode).isNull()) return;
    const ParameterPtr requested = copyOf(parameter);
    if (hasValue(requested) && requested->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        trace(TCSI::TL_INFO, "SEW_MANUAL_IS_ACTIVE  auf true ---> manual");
        if (itsCombinationStarter != nullptr) {
            // The starter reads the mode before the write below puts 4 in its place; read later,
            // it would find 4 and not the mode to bring back.
            itsCombinationStarter->readLengthControlMode();
            itsCombinationStarter->rewindToManualPattern();
        }
        refreshStitchSnapShot(-1);
        writeRequested(ParameterPtr(new PARI::CParameter(kManualLengthControlMode, new PARI::CVariant(kManualMode))));
        return;
    }
    // A request without a value ends up here too, because only a true value enters the branch
    // above.
    trace(TCSI::TL_INFO, "SEW_MANUAL_IS_ACTIVE  auf false ---> LMS");
    writeRequested(requested);
    if (itsCombinationStarter != nullptr) itsCombinationStarter->applyLengthControlModeValue();
    refreshStitchSnapShot(-1);
}

}  // namespace SWC
