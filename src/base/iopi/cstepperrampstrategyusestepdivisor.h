/*
 * Carries one 16-bit value, 0 until it is set, behind the strategy interface.
 */
#pragma once
// Sets the micro-step divisor "StepDivisor" of the following steps.
#include <cstdint>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyUseStepDivisor : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyUseStepDivisor";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;

    // The parameter is 16 bits wide, so a larger argument wraps before it arrives: 65537 is stored
    // as 1.
    void setValue(uint16_t value) { value_ = value; }

private:
    uint16_t value_ = 0;
};

}  // namespace IOPI
