/*
 * Sums the absolute increments of recent moving stitches in a ring and compares the sum with a
 * threshold.
 */
#include "ltong1/ctbdsimple.h"

#include <cstdlib>
#include <string>

#include "ltong1/ltong1trace.h"
#include "seri/attributes.h"

namespace LTONG1 {

void CTBDSimple::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ObservingStitches", observingStitches_);
    SERI::addAttribute(context, "IncrementThreshold", incrementThreshold_);
}

void CTBDSimple::reset() {
    // Without a ring there is nothing to clear; after clearing, the ring must fill again before a
    // run-out is possible.
    if (ring_) ring_->clear();
}

bool CTBDSimple::detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) {
    // Made at the first stitch, so attributes loaded after construction still set its size, which
    // then stays fixed.
    if (!ring_) {
        if (observingStitches_ < 1) {
            trace(TCSI::TL_ERROR,
                  "SimpleThreadBreakDetector: ObservingStitches " + std::to_string(observingStitches_) + " read as 1");
            observingStitches_ = 1;
        }
        ring_ = std::make_unique<CIncrementRing>(static_cast<uint32_t>(observingStitches_));
    }
    const int32_t inc = std::abs(increments);
    const float d2 = xMm * xMm + yMm * yMm;
    bool answer = false;
    // d2 is a squared length: 0.4 mm gives 0.16 and is skipped, 0.5 mm gives 0.25 and is counted.
    // Skipped stitches leave the ring unchanged and answer false.
    if (!declutched && !(d2 < 0.2f)) {
        ring_->push(inc);
        if (ring_->getFilled() >= static_cast<uint32_t>(observingStitches_)) {
            answer = ring_->getSum() < incrementThreshold_;
        }
    }
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "TBDSimple -> Inc: " << inc << ", Accu Inc: " << ring_->getSum() << " dist2: " << d2
           << " decl: " << declutched << ", Ignore: " << ignoring << ", return: " << answer;
    }
    return answer;
}

}  // namespace LTONG1
