#include "swc/coutoprepeatcount.h"

namespace SWC {

COutOpRepeatCount::COutOpRepeatCount(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
