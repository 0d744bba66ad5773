#include "swc/coutoprepeatremainder.h"

namespace SWC {

COutOpRepeatRemainder::COutOpRepeatRemainder(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
