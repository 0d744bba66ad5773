#include "swc/coutoppermanentreversey.h"

namespace SWC {

COutOpPermanentReverseY::COutOpPermanentReverseY(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
