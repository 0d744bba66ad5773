/*
 * Keeps a credit of recent bobbin increments, uses it up by the long-term average on each stitch
 * without increments, and counts standstill stitches once it no longer suffices.
 */
#include "ltong1/ctbdholpen.h"

#include "ltong1/ltong1trace.h"
#include "seri/attributes.h"

namespace LTONG1 {

// Keeps the long ring from being empty, so the division by getFilled in detect is valid from the
// first stitch.
CTBDHolpen::CTBDHolpen() { longRing_.push(0); }

void CTBDHolpen::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "AveragersOffset", averagersOffset_);
    SERI::addAttribute(context, "MaxBobbinStoppedStitches", maxBobbinStoppedStitches_);
}

bool CTBDHolpen::detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) {
    {
        auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_IN);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "TBDHolpen -> In: " << increments << ", dX: " << xMm << ", dY: " << yMm
               << ", NBC declutched: " << (declutched ? "yes" : "no");
        }
    }
    const int32_t g = increments * 100;
    bool answer = false;
    if (g == 0) {
        // With offset 0, a first stitch of 3 increments gives average 150 and credit 300. The next
        // four empty stitches lower the credit to 200, 125, 65 and 15; at the fifth, 15 is not
        // above the limit of 50, so it counts as stopped.
        const int32_t limit =
            longAverage_ - static_cast<int32_t>(static_cast<uint32_t>(longRing_.getLast()) / longRing_.getFilled());
        if (!(credit_ > limit) || longAverage_ == averagersOffset_) {
            ++stoppedCount_;
            answer = static_cast<uint32_t>(stoppedCount_) >= maxBobbinStoppedStitches_;
        } else {
            longRing_.push(0);
            longAverage_ = longRing_.getAverage() + averagersOffset_;
            credit_ -= longAverage_;
        }
    } else if (g > 0) {
        longRing_.push(g);
        shortRing_.push(g);
        longAverage_ = longRing_.getAverage() + averagersOffset_;
        // The stitches that stood still are charged at the new average; if that uses up the short
        // sum, the credit restarts from this stitch alone.
        if (stoppedCount_ != 0) {
            const int32_t t = longAverage_ * stoppedCount_;
            credit_ = t < shortRing_.getSum() ? shortRing_.getSum() - t : g;
            stoppedCount_ = 0;
        } else {
            credit_ = shortRing_.getSum();
        }
    }
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "TBDHolpen -> Inc: " << increments << ", Avg: " << longAverage_ << ", Acc: " << credit_
           << ", Stop: " << stoppedCount_ << " ignore:" << ignoring << ", return: " << answer;
    }
    return answer;
}

}  // namespace LTONG1
