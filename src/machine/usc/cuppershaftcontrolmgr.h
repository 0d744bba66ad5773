#pragma once
// Holds at most one strategy, bound to the thread that created it.
#include <mutex>

#include "usci/iuppershaftcontrolmgr.h"

namespace USC {

class CUpperShaftControlMGR : public USCI::IUpperShaftControlMGR {
public:
    // Mode 0 builds the sewing strategy; the other modes have none here.
    USCI::IUpperShaftControl* create(int32_t mode, OMThread* thread) override;
    USCI::IUpperShaftControl* get(OMThread* thread) override;
    void reserved() override;
    bool destroy(OMThread* thread) override;

private:
    std::mutex lock_;
    OMThread* owner_ = nullptr;
    USCI::IUpperShaftControl* strategy_ = nullptr;
};

}  // namespace USC
