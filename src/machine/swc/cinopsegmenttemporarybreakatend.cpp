/*
 * Writes the integer 1 to SEW_SEGMENT_TEMPORARY_BREAK_AT_END; a changed parameter and a direct
 * trigger take the same path.
 */
#include "swc/cinopsegmenttemporarybreakatend.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

CInOpSegmentTemporaryBreakAtEnd::CInOpSegmentTemporaryBreakAtEnd(ISewingController* controller)
    : CInOperation(controller) {}

// The parameter is never read, so a value of 0 asks for the break too.
void CInOpSegmentTemporaryBreakAtEnd::onParamChanged(const ConstParameterPtr&) { trigger(); }

void CInOpSegmentTemporaryBreakAtEnd::trigger() {
    writeRequested(
        ParameterPtr(new PARI::CParameter(PARI::SEW_SEGMENT_TEMPORARY_BREAK_AT_END, new PARI::CVariant(int32_t{1}))));
}

}  // namespace SWC
