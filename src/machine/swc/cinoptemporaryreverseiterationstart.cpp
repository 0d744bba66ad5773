#include "swc/cinoptemporaryreverseiterationstart.h"

#include "pari/cvariant.h"

namespace SWC {

CInOpTemporaryReverseIterationStart::CInOpTemporaryReverseIterationStart(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseIterationStart::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(262, new PARI::CVariant(true))));
}

}  // namespace SWC
