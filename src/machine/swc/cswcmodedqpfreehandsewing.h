#pragma once
// Free-hand sewing under the stitch regulator.
#include "swc/cswcmode.h"

namespace SWC {

class CSwcModeDqpFreeHandSewing : public CSwcMode {
public:
    using CSwcMode::CSwcMode;
    bool doRegisterMainDrive() override;
    bool doSetConditions() override;
    bool doStartMode() override;
    int32_t doStopMode(int32_t newRunMode) override;
};

}  // namespace SWC
