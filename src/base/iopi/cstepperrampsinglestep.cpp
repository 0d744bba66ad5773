/*
 * Acts as the callback of a ramp strategy and turns its calls into a flat list of steps, which is
 * then played back one by one. prepare clears the old recording and lets the strategy fill
 * entries_; nextStep moves cursor_ through them, and stopEarly moves it ahead to the deceleration.
 * Each entry keeps the table, direction and divisor in force when it was recorded, so later
 * changes do not affect it. prepare therefore has to succeed before playback starts.
 */
#include "iopi/cstepperrampsinglestep.h"

#include <algorithm>
#include <cstdlib>

#include "iopi/iopitrace.h"

namespace IOPI {

namespace {

// The phase increment of one step: a quarter of the table per full step; 0
// for a size and divisor that do not go together.
int32_t increment(size_t size, uint16_t divisor) {
    if ((size != 8 && size != 16 && size != 32) || divisor == 0) return 0;
    const int32_t quarter = static_cast<int32_t>(size) / 4;
    // Only whole table positions are possible: 32 entries with divisor 4 give 8 / 4 = 2, while
    // divisor 3 does not divide 8 and gives 0.
    if (divisor > quarter || quarter % divisor != 0) return 0;
    return quarter / divisor;
}

int32_t wrap(int64_t phase, size_t size) {
    const int64_t n = static_cast<int64_t>(size);
    // The remainder of a negative phase is negative in C++, hence the added n: -2 in a table of 8
    // becomes 6.
    return static_cast<int32_t>(((phase % n) + n) % n);
}

}  // namespace

// User-provided, so that value-initialisation does not clear the step table first.
CStepperRampSingleStep::CStepperRampSingleStep() = default;

void CStepperRampSingleStep::reset() {
    resetDepth();
    strategy_.release();
    tables_.fill(nullptr);
    tableIndex_ = 0;
    divisor_ = 0;
    itemIndex_ = -1;
    forward_ = true;
    refused_ = false;
    blockRepeat_ = 0;
    blockStart_ = 0;
    count_ = 0;
    cursor_ = -1;
}

void CStepperRampSingleStep::refuse(const char* why) {
    if (!refused_) trace(TCSI::TL_ERROR, std::string("stepper ramp not recorded: ") + why);
    refused_ = true;
}

bool CStepperRampSingleStep::prepare(const CStepperRampStrategyPtr& strategy, int32_t steps, int32_t maxTimeUs) {
    reset();
    strategy_ = strategy;
    if (strategy_.isNull()) return false;
    // INT32_MIN has no positive counterpart, so std::abs would overflow on it.
    int32_t n = steps == INT32_MIN ? INT32_MAX : std::abs(steps);
    forward_ = steps >= 0;
    if (n > kMaxSteps) {
        refuse("more steps than the recorder holds");
        return false;
    }
    strategy_->generate(n, maxTimeUs, this);
    // generate counts n down by reference, so a rest above 0 means that the strategy did not make
    // every step.
    return n == 0 && !refused_;
}

const IStepperRampStrategy::CurrentTable* CStepperRampSingleStep::currentTable() const {
    return tableIndex_ < kTables ? tables_[tableIndex_] : nullptr;
}

void CStepperRampSingleStep::addStepTimeUs(uint16_t us) {
    const IStepperRampStrategy::CurrentTable* table = currentTable();
    if (table == nullptr) {
        refuse("a step without a current table");
    } else if (itemIndex_ < 0 ? increment(table->size(), divisor_) == 0
                              : static_cast<size_t>(itemIndex_) >= table->size()) {
        refuse("a step that the current table cannot play");
    } else if (count_ >= kMaxSteps) {
        refuse("more steps than the recorder holds");
    } else {
        entries_[static_cast<size_t>(count_++)] = Entry{table, forward_, divisor_, itemIndex_, us};
    }
    // An item index applies to one step only; the next one advances relative to the phase again.
    itemIndex_ = -1;
}

void CStepperRampSingleStep::addDelayUs(int32_t us) {
    if (count_ == 0 || us <= 0) return;
    Entry& last = entries_[static_cast<size_t>(count_ - 1)];
    // The sum is capped at what the field holds: 60000 plus 10000 is stored as 65535.
    last.timeUs = static_cast<uint16_t>(std::min<int32_t>(last.timeUs + us, UINT16_MAX));
}

void CStepperRampSingleStep::beginCommandBlock(int32_t repeat) {
    blockRepeat_ = repeat;
    blockStart_ = count_;
}

void CStepperRampSingleStep::endCommandBlock() {
    const int32_t length = count_ - blockStart_;
    // The first pass is already recorded, so r starts at 1: 2 steps with repeat 3 gain 4 more
    // entries, and repeats 0 and 1 add nothing.
    for (int32_t r = 1; r < blockRepeat_ && length > 0; ++r) {
        if (count_ + length > kMaxSteps) {
            refuse("more steps than the recorder holds");
            break;
        }
        std::copy_n(entries_.begin() + blockStart_, length, entries_.begin() + count_);
        count_ += length;
    }
    blockRepeat_ = 0;
    blockStart_ = count_;
}

void CStepperRampSingleStep::setCurrentTable(const IStepperRampStrategy::CurrentTable& table, uint16_t index,
                                             IStepperRampStrategy*) {
    if (index >= kTables) {
        refuse("a current table index above 19");
        return;
    }
    // Only the address is kept, here and in the entries, so the table has to outlive the playback.
    tables_[index] = &table;
}

bool CStepperRampSingleStep::nextStep(int32_t& phase, int32_t& value, int16_t& timeUs) {
    // Also true at once for an empty recording, where cursor_ is -1 and count_ is 0. phase and
    // timeUs are left as they are.
    if (cursor_ >= count_ - 1) {
        const IStepperRampStrategy::CurrentTable* table = currentTable();
        value = table != nullptr && !table->empty() ? (*table)[static_cast<size_t>(wrap(phase, table->size()))] : 0;
        return false;
    }
    const Entry& entry = entries_[static_cast<size_t>(++cursor_)];
    const size_t size = entry.table->size();
    if (entry.itemIndex >= 0) {
        phase = entry.itemIndex;
    } else {
        const int32_t step = increment(size, entry.divisor);
        phase = wrap(static_cast<int64_t>(phase) + (entry.forward ? step : -step), size);
    }
    value = (*entry.table)[static_cast<size_t>(phase)];
    timeUs = static_cast<int16_t>(entry.timeUs);
    return true;
}

void CStepperRampSingleStep::stopEarly() {
    if (cursor_ < 0) return;
    const uint16_t now = entries_[static_cast<size_t>(cursor_)].timeUs;
    // Searches back from the end for the last step that is no slower than the current one and
    // resumes after it. With times 900, 500, 300, 300, 500, 900 and the cursor on the first 500,
    // it lands on the second 500, and 900 plays next.
    int32_t j = count_ - 1;
    while (j > cursor_ && entries_[static_cast<size_t>(j)].timeUs > now) --j;
    cursor_ = j;
}

}  // namespace IOPI
