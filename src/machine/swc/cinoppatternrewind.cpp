#include "swc/cinoppatternrewind.h"

namespace SWC {

CInOpPatternRewind::CInOpPatternRewind(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
