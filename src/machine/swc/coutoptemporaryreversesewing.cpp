#include "swc/coutoptemporaryreversesewing.h"

namespace SWC {

COutOpTemporaryReverseSewing::COutOpTemporaryReverseSewing(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
