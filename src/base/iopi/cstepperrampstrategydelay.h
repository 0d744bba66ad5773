#pragma once
// A pause of "DelayUs", sent in pieces of at most 10000 us.
#include <cstdint>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyDelay : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyDelay";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;

    void setDelayUs(int32_t us) { delayUs_ = us; }

private:
    int32_t delayUs_ = 0;
};

}  // namespace IOPI
