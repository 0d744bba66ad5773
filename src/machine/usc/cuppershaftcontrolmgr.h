#pragma once
// Holds at most one strategy, bound to the thread that created it.
#include <mutex>

#include "usci/iuppershaftcontrolmgr.h"

namespace USC {

class CUpperShaftControlMGR : public USCI::IUpperShaftControlMGR {
public:
    // Mode 0 builds the sewing strategy, 1 the embroidery and 3 the painting-attachment one.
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
