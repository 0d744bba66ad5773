/*
 * Latches masked bits on each value change and merges them into the next read, which empties the
 * latch.
 */
#include "pfe/cdigitalinputpointwithautodelete.h"

#include <mutex>

namespace PFE {

void CDigitalInputPointWithAutoDelete::bindInputs() {
    CDigitalInputPoint::bindInputs();
    mask_ = readUnsigned("AutoDeleteMask");
}

void CDigitalInputPointWithAutoDelete::onValueChanged(double value) {
    latched_.fetch_or(CIOPoint::toUnsigned(value) & mask_);
}

bool CDigitalInputPointWithAutoDelete::getValue(uint32_t& value) {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    // Fetched before the latch is emptied, so bits latched during this call belong to this read.
    const uint32_t current = CIOPoint::toUnsigned(getCachedValue());
    value = (current & ~mask_) | latched_.exchange(0);
    return true;
}

}  // namespace PFE
