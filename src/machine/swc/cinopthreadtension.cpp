#include "swc/cinopthreadtension.h"

namespace SWC {

CInOpThreadTension::CInOpThreadTension(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
