#include "swc/coutopmirrorhorizontal.h"

namespace SWC {

COutOpMirrorHorizontal::COutOpMirrorHorizontal(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
