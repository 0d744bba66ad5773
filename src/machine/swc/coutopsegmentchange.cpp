#include "swc/coutopsegmentchange.h"

namespace SWC {

COutOpSegmentChange::COutOpSegmentChange(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
