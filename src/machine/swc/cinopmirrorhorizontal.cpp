#include "swc/cinopmirrorhorizontal.h"

namespace SWC {

CInOpMirrorHorizontal::CInOpMirrorHorizontal(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
