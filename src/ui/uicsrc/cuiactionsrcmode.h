#pragma once
// Asks the machine controller for the Service run mode in the sub-mode.
#include <cstdint>

#include "uicsrc/cuiactionsrc.h"

namespace UICSrc {

class CUIActionSrcMode : public CUIActionSrc {
public:
    explicit CUIActionSrcMode(int32_t subMode) : CUIActionSrc(subMode) {}
    void performWithValue(float value) override;
};

}  // namespace UICSrc
