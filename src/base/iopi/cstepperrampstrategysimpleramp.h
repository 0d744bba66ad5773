#pragma once
// A fixed ramp: one step per "Ramp" entry (step times in us).
#include <cstdint>
#include <vector>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategySimpleRamp : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategySimpleRamp";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    int32_t getStepCount() override { return static_cast<int32_t>(ramp_.size()); }
    // Computes the total time at once when the ramp is the root itself.
    void resolveReferences(IStepperRampStrategy* root) override;

    void setRamp(const std::vector<uint16_t>& ramp) { ramp_ = ramp; }

protected:
    const std::vector<uint16_t>& getRamp() const { return ramp_; }
    // The sum of the entries, cached after its first use.
    int32_t getTotalTimeUs();

private:
    std::vector<uint16_t> ramp_;
    int32_t totalUs_ = 0;
};
}  // namespace IOPI
