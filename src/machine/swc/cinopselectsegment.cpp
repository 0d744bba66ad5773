#include "swc/cinopselectsegment.h"

namespace SWC {

CInOpSelectSegment::CInOpSelectSegment(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
