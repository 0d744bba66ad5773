#include "swc/cinopsegmenttemporarybreakatend.h"

namespace SWC {

CInOpSegmentTemporaryBreakAtEnd::CInOpSegmentTemporaryBreakAtEnd(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
