#include "swc/cinoptemporaryreversesewingstop.h"

#include "pari/cvariant.h"

namespace SWC {

CInOpTemporaryReverseSewingStop::CInOpTemporaryReverseSewingStop(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseSewingStop::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(262, new PARI::CVariant(false))));
}

}  // namespace SWC
