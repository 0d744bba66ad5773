#include "swc/coutopchangepatternoffset.h"

namespace SWC {

COutOpChangePatternOffset::COutOpChangePatternOffset(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
