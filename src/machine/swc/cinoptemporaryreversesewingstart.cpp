#include "swc/cinoptemporaryreversesewingstart.h"

namespace SWC {

CInOpTemporaryReverseSewingStart::CInOpTemporaryReverseSewingStart(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
