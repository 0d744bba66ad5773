#pragma once
// A combination of zigzag patterns as the sewing screens' benchmarks draw it: each pattern one
// segment of stitches swinging by the half width (stitch units) and advancing by the step.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"

namespace bench {

inline MMU::CRcPtr<MSBI::CSewCombinationStitches> zigzagCombination(int32_t patterns, int32_t stitches,
                                                                    int32_t halfWidth, int32_t step) {
    MMU::CRcPtr<MSBI::CSewCombinationStitches> combination(new MSBI::CSewCombinationStitches());
    for (int32_t p = 0; p < patterns; ++p) {
        MSBI::CSewSegmentStitches* segment =
            combination->addPattern(static_cast<uint16_t>(p), 1, nullptr)->addSegment(0);
        for (int32_t s = 0; s < stitches; ++s)
            segment->addStitch(s % 2 ? -halfWidth : halfWidth, step, 0, 0, false, true);
    }
    return combination;
}

}  // namespace bench
