#pragma once
// Records the ramp of a motion as a list of single steps (blocks unrolled) and
// plays it step by step, advancing the motor phase through the current table.
// Holds at most kMaxSteps steps; a ramp that does not fit, or whose steps lack
// a playable current table or divisor, is refused by prepare.
#include <array>
#include <cstdint>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampSingleStep : public IStepperRampStrategy::IStepperRampCB {
public:
    static constexpr int32_t kMaxSteps = 4000;
    static constexpr uint16_t kTables = 20;

    // Leaves the step table as it comes: only the entries below the count are
    // read, so its pages are touched only by the motions that reach them.
    CStepperRampSingleStep();

    // Records the motion of |steps| (sign = direction) within maxTimeUs; true
    // when the strategy made every step and all of them could be recorded.
    bool prepare(const CStepperRampStrategyPtr& strategy, int32_t steps, int32_t maxTimeUs);
    // The next step: phase advanced (or set by the step's item index), value
    // the table entry at it, timeUs the step's time. After the last step:
    // value is the holding current at phase, false.
    bool nextStep(int32_t& phase, int32_t& value, int16_t& timeUs);
    // The end condition was met: playback continues with the deceleration
    // from the current speed.
    void stopEarly();
    int32_t getStepCount() const { return count_; }

    void endCommandBlock() override;
    // Lengthens the last step; a pause before the first step is dropped.
    void addDelayUs(int32_t us) override;
    void invertDirection() override { forward_ = !forward_; }
    void beginCommandBlock(int32_t repeat) override;
    void setCurrentTable(const IStepperRampStrategy::CurrentTable& table, uint16_t index,
                         IStepperRampStrategy* source) override;
    void addStepTimeUs(uint16_t us) override;
    void useCurrentTable(uint16_t index) override { tableIndex_ = index; }
    void useCurrentTableItemIndex(const uint32_t& item) override { itemIndex_ = static_cast<int32_t>(item); }
    void setStepDivisor(uint16_t divisor) override { divisor_ = divisor; }

private:
    struct Entry {
        const IStepperRampStrategy::CurrentTable* table;
        bool forward;
        uint16_t divisor;
        int32_t itemIndex;
        uint16_t timeUs;
    };

    void reset();
    // Refuses the recording, with a level-2 trace.
    void refuse(const char* why);
    const IStepperRampStrategy::CurrentTable* currentTable() const;

    CStepperRampStrategyPtr strategy_;
    std::array<const IStepperRampStrategy::CurrentTable*, kTables> tables_{};
    uint16_t tableIndex_ = 0;
    uint16_t divisor_ = 0;
    int32_t itemIndex_ = -1;
    bool forward_ = true;
    bool refused_ = false;
    int32_t blockRepeat_ = 0;
    int32_t blockStart_ = 0;
    std::array<Entry, kMaxSteps> entries_;
    int32_t count_ = 0;
    int32_t cursor_ = -1;
};

}  // namespace IOPI
