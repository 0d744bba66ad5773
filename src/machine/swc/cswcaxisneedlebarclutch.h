#pragma once
// The logical axis of the needle-bar clutch.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisNeedleBarClutch : public CSwcLogicalAxis {
public:
    explicit CSwcAxisNeedleBarClutch(const char* name);
    ~CSwcAxisNeedleBarClutch() override;
};

}  // namespace SWC
