#include "swc/cinoppermanentreverseiteration.h"

namespace SWC {

CInOpPermanentReverseIteration::CInOpPermanentReverseIteration(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
