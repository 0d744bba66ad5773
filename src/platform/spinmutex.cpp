#include "platform/spinmutex.h"

#include "platform/corehold.h"

namespace platform {

bool SpinMutex::canSpin() { return hasSeveralCores(); }

}  // namespace platform
