/*
 * Writes the constant 1 for a parameter change and a trigger alike; the announced parameter is not
 * looked at, so even one carrying 0 asks for the break.
 */
#include "swc/cinopcombinationtemporarybreakatend.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpCombinationTemporaryBreakAtEnd::CInOpCombinationTemporaryBreakAtEnd(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpCombinationTemporaryBreakAtEnd::onParamChanged(const ConstParameterPtr&) { trigger(); }

void CInOpCombinationTemporaryBreakAtEnd::trigger() {
    writeRequested(ParameterPtr(
        new PARI::CParameter(PARI::SEW_COMBINATION_TEMPORARY_BREAK_AT_END, new PARI::CVariant(int32_t{1}))));
}

}  // namespace SWC
