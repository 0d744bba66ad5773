#pragma once
// Asks the machine controller for the ProductionTest run mode in the sub-mode.
#include <cstdint>

#include "uicsrc/cuiactionsrc.h"

namespace UICSrc {

class CUIActionPTMode : public CUIActionSrc {
public:
    explicit CUIActionPTMode(int32_t subMode) : CUIActionSrc(subMode) {}
    void performWithValue(float value) override;
};

}  // namespace UICSrc
