#include "swc/coutopsewingtoolnotification.h"

namespace SWC {

COutOpSewingToolNotification::COutOpSewingToolNotification(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
