#pragma once
// Run-out when the bobbin increments of the last ObservingStitches moving
// stitches add up to less than IncrementThreshold ("SimpleThreadBreakDetector").
#include <cstdint>
#include <memory>

#include "ltong1/cincrementring.h"
#include "ltong1/ithreadbreakdetector.h"

namespace LTONG1 {

class CTBDSimple : public IThreadBreakDetector {
public:
    static constexpr const char* kClassName = "SimpleThreadBreakDetector";

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void reset() override;
    bool detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) override;

    void setObservingStitches(int32_t stitches) { observingStitches_ = stitches; }
    void setIncrementThreshold(int32_t threshold) { incrementThreshold_ = threshold; }

private:
    int32_t incrementThreshold_ = 10;
    // At least 1: a smaller stored value is read as 1 when the ring is made.
    int32_t observingStitches_ = 10;
    std::unique_ptr<CIncrementRing> ring_;
};

}  // namespace LTONG1
