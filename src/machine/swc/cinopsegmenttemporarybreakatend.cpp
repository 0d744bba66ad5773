#include "swc/cinopsegmenttemporarybreakatend.h"

#include "pari/cvariant.h"

namespace SWC {

CInOpSegmentTemporaryBreakAtEnd::CInOpSegmentTemporaryBreakAtEnd(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpSegmentTemporaryBreakAtEnd::onParamChanged(const ConstParameterPtr&) { trigger(); }

void CInOpSegmentTemporaryBreakAtEnd::trigger() {
    writeRequested(
        ParameterPtr(new PARI::CParameter(105, new PARI::CVariant(int32_t{1}))));  // SEW_SEGMENT_TEMPORARY_BREAK_AT_END
}

}  // namespace SWC
