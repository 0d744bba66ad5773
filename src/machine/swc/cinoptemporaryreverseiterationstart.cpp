#include "swc/cinoptemporaryreverseiterationstart.h"

namespace SWC {

CInOpTemporaryReverseIterationStart::CInOpTemporaryReverseIterationStart(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
