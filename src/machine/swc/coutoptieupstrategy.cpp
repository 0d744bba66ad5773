#include "swc/coutoptieupstrategy.h"

namespace SWC {

COutOpTieUpStrategy::COutOpTieUpStrategy(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
