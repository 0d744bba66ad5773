#include "usc/cuppershaftcontrolmgr.h"

#include "fatal/assertionfailed.h"
#include "usc/cuppershaftcontrolswc.h"

namespace USC {

USCI::IUpperShaftControl* CUpperShaftControlMGR::create(int32_t mode, OMThread* thread) {
    std::lock_guard<std::mutex> guard(lock_);
    if (strategy_ != nullptr) return nullptr;
    if (mode != 0) return nullptr;
    strategy_ = new CUpperShaftControlSWC(thread);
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
