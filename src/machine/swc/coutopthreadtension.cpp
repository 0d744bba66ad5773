#include "swc/coutopthreadtension.h"

namespace SWC {

COutOpThreadTension::COutOpThreadTension(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
