/*
 * Writes true to SEW_TEMPORARY_REVERSE_Y, exactly as the iteration start operation does, so both
 * act on one shared control link.
 */
#include "swc/cinoptemporaryreversesewingstart.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpTemporaryReverseSewingStart::CInOpTemporaryReverseSewingStart(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseSewingStart::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(PARI::SEW_TEMPORARY_REVERSE_Y, new PARI::CVariant(true))));
}

}  // namespace SWC
