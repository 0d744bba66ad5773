#include "swc/cinoptemporaryreversesewingstop.h"

namespace SWC {

CInOpTemporaryReverseSewingStop::CInOpTemporaryReverseSewingStop(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
