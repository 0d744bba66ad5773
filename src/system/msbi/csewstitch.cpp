/*
 * Provides pooled storage for stitches and the vertical scaling that segments apply to each of
 * them. Scaling overwrites relY_, so the old value cannot be recovered: 7 at 0.5 gives 3, and 3 at
 * 2 gives 6.
 */
#include "msbi/csewstitch.h"

#include <cmath>
#include <limits>

#include "mmu/cpagedpool.h"
#include "fatal/assertionfailed.h"

namespace MSBI {

namespace {

MMU::CPagedPool& stitchPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CSewStitch));
    return *pool;
}
}  // namespace

void* CSewStitch::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CSewStitch));
    return stitchPool().allocate();
}

void CSewStitch::operator delete(void* block) { stitchPool().free(block); }

void CSewStitch::scaleY(double factor) {
    // Out-of-range doubles have no int32 conversion: saturate, and NaN gives 0.
    const double scaled = std::trunc(static_cast<double>(relY_) * factor);
    // NaN is tested first because it fails both range comparisons and would otherwise reach the
    // cast.
    if (std::isnan(scaled)) {
        relY_ = 0;
    } else if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        relY_ = std::numeric_limits<int32_t>::max();
    } else if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        relY_ = std::numeric_limits<int32_t>::min();
    } else {
        relY_ = static_cast<int32_t>(scaled);
    }
}

}  // namespace MSBI
