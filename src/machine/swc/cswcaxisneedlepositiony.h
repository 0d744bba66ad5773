#pragma once
// The logical axis of the needle position along the seam; no actuator serves
// it, so its moves only trace.
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisNeedlePositionY : public CSwcLogicalAxis {
public:
    explicit CSwcAxisNeedlePositionY(const char* name);
    ~CSwcAxisNeedlePositionY() override;

    void doMove(float aValue) override;
    using CSwcLogicalAxis::doMove;
    bool getActualValue(float& aValue) override;
    using CSwcLogicalAxis::getActualValue;

private:
    float myLastValue = 0.0f;
};

}  // namespace SWC
