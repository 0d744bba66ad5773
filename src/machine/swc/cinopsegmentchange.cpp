#include "swc/cinopsegmentchange.h"

namespace SWC {

CInOpSegmentChange::CInOpSegmentChange(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
