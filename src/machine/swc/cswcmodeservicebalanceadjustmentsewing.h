#pragma once
// Sewing while the service adjusts the balance: regular sewing under the
// balance-adjustment conditions.
#include "swc/cswcmode.h"

namespace SWC {

class CSwcModeServiceBalanceAdjustmentSewing : public CSwcMode {
public:
    using CSwcMode::CSwcMode;
    bool doSetConditions() override;
};

}  // namespace SWC
