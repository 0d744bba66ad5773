/*
 * Turns a requested pattern index into a rewind of the combination, then has the controller update
 * the thread tension and the stitch manager take over the selection.
 */
#include "swc/cinopselectpattern.h"

#include "pari/cvariant.h"
#include "swc/cstitchmanager.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"

namespace SWC {

CInOpSelectPattern::CInOpSelectPattern(ISewingController* controller)
    : CInOperation(controller), itsStarter(controller->getItsCSwcCombinationStarter()) {}

// A request without a value changes nothing. A request for pattern 4 becomes rewind(4, -1, -1,
// false).
void CInOpSelectPattern::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    const int32_t pattern = parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
    // The default-axis setting must enclose the rewind and be taken back right after it, even when
    // there is no starter.
    controller().setDefaultAxisValue(true);
    if (itsStarter != nullptr) itsStarter->rewind(pattern, -1, -1, false);
    controller().setDefaultAxisValue(false);
    controller().updateThreadTension();
    if (CStitchManager* manager = controller().getItsCStitchManager()) {
        manager->enterEditing();
        manager->selectionValidated();
    }
}

}  // namespace SWC
