/*
 * Writes the request as the base class does and, when it switches securing on with the machine
 * stopped, rewinds the combination by level 1.
 */
#include "swc/cinopinsertsecuringstitchesinsinglemode.h"

#include "pari/cvariant.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"

namespace SWC {

CInOpInsertSecuringStitchesInSingleMode::CInOpInsertSecuringStitchesInSingleMode(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpInsertSecuringStitchesInSingleMode::onParamChanged(const ConstParameterPtr& parameter) {
    // Comes before the checks, so the request is written while the machine runs too; the checks
    // only hold back the rewind.
    CInOperation::onParamChanged(parameter);
    if (usp() == nullptr || !CSwcHelper::getCommandIterator() || controller().isMachineRunning()) return;
    // A false or missing value leaves the sewing position alone.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true) ||
        !parameter->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        return;
    }
    if (CSwcCombinationStarter* starter = controller().getItsCSwcCombinationStarter()) starter->rewindByLevel(1);
}

}  // namespace SWC
