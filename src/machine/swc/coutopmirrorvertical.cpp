#include "swc/coutopmirrorvertical.h"

namespace SWC {

COutOpMirrorVertical::COutOpMirrorVertical(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
