#include "swc/cinoptemporaryreverseiterationstop.h"

#include "pari/cvariant.h"

namespace SWC {

CInOpTemporaryReverseIterationStop::CInOpTemporaryReverseIterationStop(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseIterationStop::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(262, new PARI::CVariant(false))));
}

}  // namespace SWC
