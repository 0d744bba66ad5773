/*
 * Writes false to SEW_TEMPORARY_REVERSE_Y and so takes back what the iteration start operation
 * wrote; no earlier state is checked.
 */
#include "swc/cinoptemporaryreverseiterationstop.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpTemporaryReverseIterationStop::CInOpTemporaryReverseIterationStop(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseIterationStop::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(PARI::SEW_TEMPORARY_REVERSE_Y, new PARI::CVariant(false))));
}

}  // namespace SWC
