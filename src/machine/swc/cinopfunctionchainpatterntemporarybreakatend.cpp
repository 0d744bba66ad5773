#include "swc/cinopfunctionchainpatterntemporarybreakatend.h"

namespace SWC {

CInOpFunctionChainPatternTemporaryBreakAtEnd::CInOpFunctionChainPatternTemporaryBreakAtEnd(
    ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
