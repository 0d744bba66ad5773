#include "swc/coutopupdatesnapshot.h"

namespace SWC {

COutOpUpdateSnapShot::COutOpUpdateSnapShot(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
