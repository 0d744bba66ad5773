#include "swc/cinopbacksteppingpressed.h"

#include "pari/cvariant.h"

namespace SWC {

CInOpBackSteppingPressed::CInOpBackSteppingPressed(ISewingController* controller) : CInOperation(controller) {}

void CInOpBackSteppingPressed::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(319, new PARI::CVariant(true))));
}

}  // namespace SWC
