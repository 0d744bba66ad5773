#include "swc/coutoptemporaryreverseyisnotallowed.h"

namespace SWC {

COutOpTemporaryReverseYIsNotAllowed::COutOpTemporaryReverseYIsNotAllowed(ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
