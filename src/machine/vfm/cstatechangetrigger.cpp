/*
 * Hands a fired function's id to the observer entry, returning true even for a dropped repeat.
 */
#include "vfm/cstatechangetrigger.h"

#include "vfm/cstateobserverentry.h"

namespace VFM {

bool CStateEnterTrigger::execute() {
    entry_->onStateEntered(functionId_);
    return true;
}

bool CStateExitTrigger::execute() {
    entry_->onStateExited(functionId_);
    return true;
}

}  // namespace VFM
