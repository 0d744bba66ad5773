#include "swc/cinopchangepatternoffset.h"

namespace SWC {

CInOpChangePatternOffset::CInOpChangePatternOffset(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
