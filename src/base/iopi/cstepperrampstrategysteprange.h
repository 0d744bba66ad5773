#pragma once
// Chooses between two strategies by the step count: "StrategyUpperStepRange"
// above "StepRange", "StrategyLowerEqualStepRange" up to it.
#include <cstdint>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyStepRange : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyStepRange";
    ~CStepperRampStrategyStepRange() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Without both strategies nothing (traced).
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    // The smaller count of the two.
    int32_t getStepCount() override;
    void resolveReferences(IStepperRampStrategy* root) override;
    bool isComplete() override;

    void set(int32_t stepRange, const CStepperRampStrategyPtr& lowerEqual, const CStepperRampStrategyPtr& upper);

private:
    bool hasBoth() const { return !lower_.isNull() && !upper_.isNull(); }

    int32_t stepRange_ = 0;
    CStepperRampStrategyPtr lower_;
    CStepperRampStrategyPtr upper_;
};

}  // namespace IOPI
