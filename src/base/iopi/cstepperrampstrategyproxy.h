#pragma once
// Stands for the strategy of the tree named by "RealStrategyName".
#include <cstdint>
#include <string>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyProxy : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyProxy";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Those of the referenced strategy; unresolved, nothing (traced).
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    int32_t getStepCount() override;
    // Looks the name up under root while the reference is not set.
    void resolveReferences(IStepperRampStrategy* root) override;
    bool isComplete() override;

    void setRealStrategyName(const std::string& name) { realName_ = name; }

private:
    std::string realName_;
    CStepperRampStrategyPtr real_;
};

}  // namespace IOPI
