#include "swc/cinopelongation.h"

namespace SWC {

CInOpElongation::CInOpElongation(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
