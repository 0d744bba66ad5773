#include "swc/coutopthreadtensionstrategydirectionalsewing.h"

namespace SWC {

COutOpThreadTensionStrategyDirectionalSewing::COutOpThreadTensionStrategyDirectionalSewing(
    ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
