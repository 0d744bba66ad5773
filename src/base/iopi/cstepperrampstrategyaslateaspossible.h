#pragma once
// Runs its children after a pause that uses up the time they leave over, so
// the motion starts as late as the budget allows.
#include <cstdint>

#include "iopi/cstepperrampstrategywithchildren.h"

namespace IOPI {

class CStepperRampStrategyAsLateAsPossible : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyAsLateAsPossible";
    const char* getClassName() override { return kClassName; }
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
};

// Pauses of 10000 us while more than that remains, then one of the rest.
void emitPauses(IStepperRampStrategy::IStepperRampCB* cb, int32_t us);

}  // namespace IOPI
