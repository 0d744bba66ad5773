#pragma once
// After a stitch with increments, allows Factor × length^Exponent stitches
// without increments; the next one is a run-out ("QuenmarksThreadBreakDetector").
#include <cstdint>

#include "ltong1/ithreadbreakdetector.h"

namespace LTONG1 {

class CTBDQuenmark : public IThreadBreakDetector {
public:
    static constexpr const char* kClassName = "QuenmarksThreadBreakDetector";

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void reset() override;
    bool detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) override;

    void setFactor(float factor) { factor_ = factor; }
    void setExponent(float exponent) { exponent_ = exponent; }
    int32_t getCount() const { return count_; }

private:
    float accumulatedX_ = 0.0f;
    float accumulatedY_ = 0.0f;
    int32_t accumulatedIncrements_ = 0;
    int32_t count_ = 0;
    float exponent_ = 0.0f;
    float factor_ = 0.0f;
};

}  // namespace LTONG1
