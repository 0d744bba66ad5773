/*
 * Estimates how many increments a millimetre of thread gives and evens out irregular bobbin turns
 * through a pool of surplus increments. Each clutched stitch goes into a rolling buffer as a raw
 * and an adjusted count. A run-out needs a low adjusted sum over the observed thread length and
 * practically none in the last three stitches.
 */
#include "ltong1/ctbdvantor.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "ltong1/ltong1trace.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"

namespace LTONG1 {

CTBDVantor::CRollingBuffer::CRollingBuffer(uint32_t capacity) : records_(capacity), capacity_(capacity) {
    TQX_CHECK(capacity > 0);
}

void CTBDVantor::CRollingBuffer::add(float x, int32_t a) {
    // The slot about to be overwritten leaves the sums first, so they cover exactly the held
    // records.
    if (full_) {
        sumIncrements_ -= records_[writeIndex_].increments;
        sumThreadMm_ -= records_[writeIndex_].threadMm;
    }
    // Computed before the new stitch is added, so the stitch is measured against earlier ones
    // only. With 5 increments or fewer, or no thread, the former average stays. A pool smaller
    // than the sum is taken off, since that surplus is not yet matched by thread.
    if (sumThreadMm_ > 0.0f && sumIncrements_ > 5) {
        average_ = pool_ < static_cast<float>(sumIncrements_)
                       ? (static_cast<float>(sumIncrements_) - pool_) / sumThreadMm_
                       : static_cast<float>(sumIncrements_) / sumThreadMm_;
    }
    sumIncrements_ += a;
    sumThreadMm_ += x;
    const float expected = x * average_;
    float adjusted = static_cast<float>(a);
    const float difference = static_cast<float>(a) - expected;
    // With 2 mm and an average of 1.5, 3 increments are expected. 5 add 2 to the pool; 7 exceed
    // the expectation by more than its own size, so the pool is replaced by 4. Both are recorded
    // as 3.
    if (difference > 0.0f) {
        if (expected > 0.0f && difference / expected > 1.0f) {
            pool_ = difference;
        } else {
            pool_ += difference;
        }
        adjusted = expected;
    } else if (difference < 0.0f) {
        // A shortfall is paid from the pool: 0 instead of 3 with a pool of 30 leaves 27 and is
        // recorded as 3. With a pool of 2 it is recorded as 2 and the pool is empty.
        if (pool_ + difference >= 0.0f) {
            pool_ += difference;
            adjusted = expected;
        } else {
            adjusted = static_cast<float>(a) + pool_;
            if (adjusted < 0.0f) adjusted = 0.0f;
            pool_ = 0.0f;
        }
    }
    records_[writeIndex_] = CRecord{adjusted, average_, a, pool_, x};
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "TBDVantor -> Inc: " << a << ", ThreadMm: " << x << ", AvIncPerThreadMm: " << average_
           << ", AdjInc: " << adjusted << ", InPool: " << pool_;
    }
    writeIndex_ = static_cast<int32_t>((static_cast<uint32_t>(writeIndex_) + 1) % capacity_);
    // Set at the first wrap and kept, since from then on every slot holds a record.
    if (writeIndex_ == 0) full_ = true;
    // The vectors are built and sent only if one of the two parameters has a receiver.
    if (PARI::CMsgPARParameterChanged::getReceiverCount(kIncrementsId) > 0 ||
        PARI::CMsgPARParameterChanged::getReceiverCount(kAdjustedIncrementsId) > 0) {
        publish();
    }
}

// Adds adjusted increments from the newest record backwards and returns the covered length in
// wanted. At least two records are taken if held. With wanted 10 and 4 mm each, three are taken
// and wanted becomes 12; if the records run out, it comes back smaller than asked.
int32_t CTBDVantor::CRollingBuffer::sumBack(float& wanted) const {
    float covered = 0.0f;
    float sum = 0.0f;
    int32_t taken = 0;
    bool done = false;
    auto take = [&](int32_t index) {
        if (taken >= 2 && covered >= wanted) {
            done = true;
            return;
        }
        covered += records_[index].threadMm;
        sum += records_[index].adjusted;
        ++taken;
    };
    for (int32_t i = writeIndex_ - 1; i >= 0 && !done; --i) take(i);
    // Once the ring has wrapped, the older records lie from the end down to writeIndex_.
    if (full_) {
        for (int32_t i = static_cast<int32_t>(capacity_) - 1; i >= writeIndex_ && !done; --i) take(i);
    }
    wanted = covered;
    return static_cast<int32_t>(sum);
}

// If fewer than n records are held, the sum covers just those.
float CTBDVantor::CRollingBuffer::sumLast(uint32_t n) const {
    float sum = 0.0f;
    uint32_t counted = 0;
    for (int32_t i = writeIndex_ - 1; i >= 0 && counted < n; --i, ++counted) sum += records_[i].adjusted;
    if (full_) {
        for (int32_t i = static_cast<int32_t>(capacity_) - 1; i >= writeIndex_ && counted < n; --i, ++counted) {
            sum += records_[i].adjusted;
        }
    }
    return sum;
}

void CTBDVantor::CRollingBuffer::clear() {
    writeIndex_ = 0;
    full_ = false;
    sumIncrements_ = 0;
    sumThreadMm_ = 0.0f;
    // Until enough stitches give a measured average, stitches are judged with this starting pool
    // and average.
    pool_ = 30.0f;
    average_ = 1.5f;
    for (CRecord& record : records_) {
        record.threadMm = 0.0f;
        record.increments = 0;
    }
}

const CTBDVantor::CRollingBuffer::CRecord& CTBDVantor::CRollingBuffer::getRecord(uint32_t back) const {
    TQX_CHECK(back < getFilled());
    // Adding the capacity before subtracting keeps the unsigned value from wrapping: writeIndex_
    // 0, capacity 60 and back 0 give slot 59, the newest.
    const int32_t index = static_cast<int32_t>((static_cast<uint32_t>(writeIndex_) + capacity_ - 1 - back) % capacity_);
    return records_[index];
}

// Oldest first. The pointers refer to slots of the ring, so a later add can overwrite what they
// show.
std::vector<const CTBDVantor::CRollingBuffer::CRecord*> CTBDVantor::CRollingBuffer::chronological() const {
    std::vector<const CRecord*> held;
    held.reserve(getFilled());
    if (full_) {
        for (uint32_t i = static_cast<uint32_t>(writeIndex_); i < capacity_; ++i) held.push_back(&records_[i]);
    }
    for (int32_t i = 0; i < writeIndex_; ++i) held.push_back(&records_[i]);
    return held;
}

void CTBDVantor::CRollingBuffer::publish() {
    // Both vectors have the full capacity; slots beyond the held records stay 0.
    std::vector<double> increments(capacity_, 0.0);
    std::vector<double> adjusted(capacity_, 0.0);
    size_t n = 0;
    for (const CRecord* record : chronological()) {
        increments[n] = record->increments;
        adjusted[n] = record->adjusted;
        ++n;
    }
    send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(kIncrementsId), new PARI::CVariant(increments))));
    send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(kAdjustedIncrementsId), new PARI::CVariant(adjusted))));
}

void CTBDVantor::CRollingBuffer::traceRunOut() const {
    trace(TCSI::TL_WARNING, "************ Begin LowerThread run out trace for TBDVantor ************");
    for (const CRecord* record : chronological()) {
        auto writer = trace.writer(TCSI::TL_WARNING);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "Inc: " << record->increments << "  ThreadMm: " << record->threadMm
               << ", AvIncPerThreadMm: " << record->average << ", AdjInc: " << record->adjusted
               << ", InPool: " << record->pool;
        }
    }
    trace(TCSI::TL_WARNING, "************ End LowerThread run out trace for TBDVantor ************");
}

CTBDVantor::CTBDVantor() : buffer_(std::make_unique<CRollingBuffer>(60)) {}

void CTBDVantor::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ObservingThreadMm", observingThreadMm_);
    SERI::addAttribute(context, "IncrementThreshold", incrementThreshold_);
}

bool CTBDVantor::detect(int32_t increments, float xMm, float yMm, bool declutched, bool) {
    accumulatedX_ += xMm;
    accumulatedY_ += yMm;
    accumulatedIncrements_ += increments;
    // While declutched, the movement stays accumulated and enters the buffer as one record with
    // the next clutched stitch.
    if (declutched) return false;
    const float threadMm = std::sqrt(accumulatedX_ * accumulatedX_ + accumulatedY_ * accumulatedY_);
    buffer_->add(threadMm, accumulatedIncrements_);
    bool answer = false;
    // With 60 slots, judging starts at the 31st record.
    if (buffer_->getFilled() > buffer_->getCapacity() / 2) {
        float covered = static_cast<float>(observingThreadMm_);
        const int32_t sum = buffer_->sumBack(covered);
        // sumBack has replaced covered with the length really found, so too little thread gives no
        // run-out.
        if (covered >= static_cast<float>(observingThreadMm_)) {
            // The second condition holds back the run-out while the pool or the bobbin still
            // supplied increments in the last three stitches.
            answer = sum < incrementThreshold_ && std::fabs(buffer_->sumLast(3)) < 0.00001f;
        }
    }
    accumulatedX_ = 0.0f;
    accumulatedY_ = 0.0f;
    accumulatedIncrements_ = 0;
    return answer;
}

}  // namespace LTONG1
