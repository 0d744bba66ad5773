#pragma once
// The logical axis of the needle position along the seam; there is no actuator.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisNeedlePositionY : public CSwcLogicalAxis {
public:
    explicit CSwcAxisNeedlePositionY(const char* name);
    ~CSwcAxisNeedlePositionY() override;
};

}  // namespace SWC
