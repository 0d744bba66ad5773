/*
 * Hands out at most one strategy at a time and ties it to the thread passed at creation. A new one
 * can be built only after destroy has deleted the old one for that same thread; with another
 * thread, lookup gives null and deletion gives false.
 */
#include "usc/cuppershaftcontrolmgr.h"

#include "fatal/assertionfailed.h"
#include "usc/cuppershaftcontrolbrushex.h"
#include "usc/cuppershaftcontroldqp.h"
#include "usc/cuppershaftcontrolemc.h"
#include "usc/cuppershaftcontrolswc.h"

namespace USC {

USCI::IUpperShaftControl* CUpperShaftControlMGR::create(int32_t mode, OMThread* thread) {
    std::lock_guard<std::mutex> guard(lock_);
    if (strategy_ != nullptr) return nullptr;
    switch (mode) {
        case 0:
            strategy_ = new CUpperShaftControlSWC(thread);
            break;
        case 1:
            strategy_ = new CUpperShaftControlEMC(thread);
            break;
        case 2:
            strategy_ = new CUpperShaftControlDQP(thread);
            break;
        case 3:
            strategy_ = new CUpperShaftControlBrushex(thread);
            break;
        default:
            // owner_ is still null here, so an unknown mode such as 4 changes nothing and a later
            // create can succeed.
            return nullptr;
    }
    owner_ = thread;
    return strategy_;
}

USCI::IUpperShaftControl* CUpperShaftControlMGR::get(OMThread* thread) {
    return thread == owner_ ? strategy_ : nullptr;
}

void CUpperShaftControlMGR::reserved() { TQX_FATAL(); }

bool CUpperShaftControlMGR::destroy(OMThread* thread) {
    if (thread != owner_) return false;
    const bool deleted = strategy_ != nullptr;
    delete strategy_;
    strategy_ = nullptr;
    owner_ = nullptr;
    return deleted;
}

}  // namespace USC
