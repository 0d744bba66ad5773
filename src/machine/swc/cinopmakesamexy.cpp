#include "swc/cinopmakesamexy.h"

namespace SWC {

CInOpMakeSameXY::CInOpMakeSameXY(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
