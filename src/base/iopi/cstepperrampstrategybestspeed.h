#pragma once
// Runs the one child that makes all the steps and suits the budget best:
// with "Fastest" the one leaving the most time, otherwise the one that fills
// the budget best.
#include <cstdint>

#include "iopi/cstepperrampstrategywithchildren.h"

namespace IOPI {

class CStepperRampStrategyBestSpeed : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyBestSpeed";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    // The smallest count of the children (0 without children).
    int32_t getStepCount() override;

    void setFastest(bool fastest) { fastest_ = fastest; }

private:
    bool better(int32_t t, int32_t bt) const;

    bool fastest_ = true;
};

}  // namespace IOPI
