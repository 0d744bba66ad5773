#include "swc/cinopthreadtensionoffsetchanged.h"

namespace SWC {

CInOpThreadTensionOffsetChanged::CInOpThreadTensionOffsetChanged(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
