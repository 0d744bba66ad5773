#pragma once
// A symmetric ramp from a table ("Ramp", step times in us): it accelerates
// through the table for half of the steps, makes the odd middle step and
// decelerates back; steps beyond the table run at its last entry. An empty
// table makes no steps.
#include <cstdint>
#include <vector>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyDynamicSymetric : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyDynamicSymetric";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    // One step at the table entry index (the last one beyond the table).
    virtual void step(int32_t index, int32_t& steps, int32_t& timeUs, IStepperRampCB* cb);

    void setRamp(const std::vector<uint16_t>& ramp) { ramp_ = ramp; }

private:
    std::vector<uint16_t> ramp_;
};

}  // namespace IOPI
