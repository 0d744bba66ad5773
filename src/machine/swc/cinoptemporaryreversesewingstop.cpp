/*
 * Writes false to SEW_TEMPORARY_REVERSE_Y, the counterpart of the sewing start operation; it does
 * not check whether reverse sewing was on.
 */
#include "swc/cinoptemporaryreversesewingstop.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpTemporaryReverseSewingStop::CInOpTemporaryReverseSewingStop(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseSewingStop::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(PARI::SEW_TEMPORARY_REVERSE_Y, new PARI::CVariant(false))));
}

}  // namespace SWC
