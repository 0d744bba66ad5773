/*
 * Turns the spinning in lock() off unless more than one CPU is usable.
 */
#include "platform/spinmutex.h"

#include "platform/coreconfinement.h"

namespace platform {

bool SpinMutex::canSpin() { return CoreConfinement::usableCpus() > 1; }

}  // namespace platform
