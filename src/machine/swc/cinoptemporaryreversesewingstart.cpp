#include "swc/cinoptemporaryreversesewingstart.h"

#include "pari/cvariant.h"

namespace SWC {

CInOpTemporaryReverseSewingStart::CInOpTemporaryReverseSewingStart(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpTemporaryReverseSewingStart::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(262, new PARI::CVariant(true))));
}

}  // namespace SWC
