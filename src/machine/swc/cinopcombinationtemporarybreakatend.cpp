#include "swc/cinopcombinationtemporarybreakatend.h"

namespace SWC {

CInOpCombinationTemporaryBreakAtEnd::CInOpCombinationTemporaryBreakAtEnd(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
