/*
 * Drops repeated entries and exits by one flag, so the observer sees changes alone.
 */
#include "vfm/cstateobserverentry.h"

#include <algorithm>

namespace VFM {

void CStateObserverEntry::onStateEntered(int32_t functionId) {
    if (entered_) return;
    // Set before the call, so a repeat reported from inside the observer is dropped.
    entered_ = true;
    observer_->onStateEntered(functionId);
}

void CStateObserverEntry::onStateExited(int32_t functionId) {
    if (!entered_) return;
    entered_ = false;
    observer_->onStateExited(functionId);
}

bool CStateObserverEntry::addTo(std::vector<int32_t>& list, int32_t functionId) {
    if (std::find(list.begin(), list.end(), functionId) != list.end()) return false;
    list.push_back(functionId);
    return true;
}

}  // namespace VFM
