#include "swc/cinopbacksteppingreleased.h"

#include "pari/cvariant.h"

namespace SWC {

CInOpBackSteppingReleased::CInOpBackSteppingReleased(ISewingController* controller) : CInOperation(controller) {}

void CInOpBackSteppingReleased::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(319, new PARI::CVariant(false))));
}

}  // namespace SWC
