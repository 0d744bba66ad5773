#include "swc/cinoppermanentreversesewing.h"

namespace SWC {

CInOpPermanentReverseSewing::CInOpPermanentReverseSewing(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
