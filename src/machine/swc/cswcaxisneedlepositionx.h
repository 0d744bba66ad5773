#pragma once
// The logical axis of the needle position across the seam.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisNeedlePositionX : public CSwcLogicalAxis {
public:
    explicit CSwcAxisNeedlePositionX(const char* name);
    ~CSwcAxisNeedlePositionX() override;
};

}  // namespace SWC
