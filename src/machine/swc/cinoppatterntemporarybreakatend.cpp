#include "swc/cinoppatterntemporarybreakatend.h"

namespace SWC {

CInOpPatternTemporaryBreakAtEnd::CInOpPatternTemporaryBreakAtEnd(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
