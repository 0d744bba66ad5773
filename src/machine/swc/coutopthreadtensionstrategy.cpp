#include "swc/coutopthreadtensionstrategy.h"

namespace SWC {

COutOpThreadTensionStrategy::COutOpThreadTensionStrategy(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
