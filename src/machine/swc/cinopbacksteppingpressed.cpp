/*
 * Ignores who asks and writes back stepping as true through the base class, which traces a refused
 * write.
 */
#include "swc/cinopbacksteppingpressed.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpBackSteppingPressed::CInOpBackSteppingPressed(ISewingController* controller) : CInOperation(controller) {}

void CInOpBackSteppingPressed::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(PARI::SEW_BACK_STEPPING, new PARI::CVariant(true))));
}

}  // namespace SWC
