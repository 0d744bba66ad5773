#include "swc/cinoptemporaryreverseiterationstop.h"

namespace SWC {

CInOpTemporaryReverseIterationStop::CInOpTemporaryReverseIterationStop(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
