#include "swc/coutoppatternsiblingindex.h"

namespace SWC {

COutOpPatternSiblingIndex::COutOpPatternSiblingIndex(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
