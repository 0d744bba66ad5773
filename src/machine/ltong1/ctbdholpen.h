#pragma once
// Counts the stitches in which the bobbin stood still although the credit of
// earlier increments was used up; run-out when the count reaches
// MaxBobbinStoppedStitches ("HolpensThreadBreakDetector").
#include <cstdint>

#include "ltong1/cincrementring.h"
#include "ltong1/ithreadbreakdetector.h"

namespace LTONG1 {

class CTBDHolpen : public IThreadBreakDetector {
public:
    static constexpr const char* kClassName = "HolpensThreadBreakDetector";

    CTBDHolpen();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void reset() override { stoppedCount_ = 0; }
    bool detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) override;

    void setMaxBobbinStoppedStitches(uint32_t stitches) { maxBobbinStoppedStitches_ = stitches; }
    void setAveragersOffset(int32_t offset) { averagersOffset_ = offset; }
    int32_t getCredit() const { return credit_; }
    int32_t getStoppedCount() const { return stoppedCount_; }
    int32_t getLongAverage() const { return longAverage_; }

private:
    uint32_t maxBobbinStoppedStitches_ = 0;
    int32_t credit_ = 0;
    int32_t averagersOffset_ = 0;
    int32_t stoppedCount_ = 0;
    int32_t longAverage_ = 0;
    CIncrementRing shortRing_{4};
    CIncrementRing longRing_{30};
};

}  // namespace LTONG1
