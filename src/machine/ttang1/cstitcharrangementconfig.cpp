/*
 * Reduces four needle positions to move directions and compares them with a stored pattern, giving
 * the factor for the table offset. Also names the stored attributes of patterns and table rows.
 */
#include "ttang1/cstitcharrangementconfig.h"

#include "seri/attributes.h"
#include "ttang1/ttang1trace.h"

namespace TTANG1 {

namespace {

int32_t signOf(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

void CStitchArrangementConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionLast", last_);
    SERI::addAttribute(context, "PositionNext", next_);
    SERI::addAttribute(context, "PositionOld", old_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "UseOffset", useOffset_);
}

bool CStitchArrangementConfig::matches(double& useOffset, int32_t last, int32_t actual, int32_t next,
                                       int32_t old) const {
    // The subtraction is done in 64 bits because two distant 32-bit values could overflow. Last
    // 1500 and actual 1000 give 1; equal positions give 0.
    const int32_t sLast = signOf(int64_t{last} - actual);
    const int32_t sNext = signOf(int64_t{next} - actual);
    const int32_t sOld = signOf(int64_t{old} - last);
    // On a mismatch useOffset keeps the caller's value, so it may be read only after true.
    if ((last_ != kAny && last_ != sLast) || (next_ != kAny && next_ != sNext) || (old_ != kAny && old_ != sOld))
        return false;
    useOffset = useOffset_;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "Arrangement: " << sOld << " " << sLast << " 0 " << sNext << " , UseOffset: " << useOffset_;
    return true;
}

void CDynamicTensionRow::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StitchWidthDiff", widthDiff_);
    SERI::addAttribute(context, "TensionOffset", offset_);
}

}  // namespace TTANG1
