/*
 * Writes true to SEW_TEMPORARY_REVERSE_Y, the same parameter that the iteration stop operation
 * sets to false; only trigger() is overridden here.
 */
#include "swc/cinoptemporaryreverseiterationstart.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpTemporaryReverseIterationStart::CInOpTemporaryReverseIterationStart(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseIterationStart::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(PARI::SEW_TEMPORARY_REVERSE_Y, new PARI::CVariant(true))));
}

}  // namespace SWC
