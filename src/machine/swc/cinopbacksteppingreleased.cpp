/*
 * Writes back stepping as false through the base class, which does nothing when there is no
 * processor.
 */
#include "swc/cinopbacksteppingreleased.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpBackSteppingReleased::CInOpBackSteppingReleased(ISewingController* controller) : CInOperation(controller) {}

void CInOpBackSteppingReleased::trigger() {
    writeRequested(ParameterPtr(new PARI::CParameter(PARI::SEW_BACK_STEPPING, new PARI::CVariant(false))));
}

}  // namespace SWC
