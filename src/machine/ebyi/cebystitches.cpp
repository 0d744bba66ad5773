/*
 * Answers lookups on the stitch list and ends its life with the last reference. A stitch index out
 * of range is tolerated and clamped, while a layer index out of range trips a check; the layer
 * lookup for a stitch builds on getStitch and so inherits its clamping.
 */
#include "ebyi/cebystitches.h"

#include "bti/itypedwriter.h"
#include "ebyi/ebyitrace.h"
#include "fatal/assertionfailed.h"

namespace EBYI {

CEbyStitches::CEbyStitches(uint32_t stitchCount) { stitches_.reserve(stitchCount); }

CEbyStitches::CStitch CEbyStitches::getStitch(uint32_t index) const {
    const uint32_t count = getStitchCount();
    if (index >= count) {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "CStitch::getStitch(): index " << index << " exceeds stitch-count of " << count
               << ". Taking last stitch.";
        }
        if (count == 0) return CStitch(0, 0, kEndOfData, 0);
        index = count - 1;
    }
    return stitches_[index];
}

CEbyStitches::CLayer& CEbyStitches::getLayer(uint32_t index) {
    TQX_CHECK(index < layers_.size());
    return layers_[index];
}

uint32_t CEbyStitches::getLayerIndexOfStitch(uint32_t stitchIndex) const {
    const uint8_t layer = getStitch(stitchIndex).getLayer();
    // The layer byte saturates, so 255 can mean layer 255 or higher: a stitch of layer 300 stores
    // 255 and is found by its range in the records from 255 on.
    if (layer != 255) return layer;
    const int64_t index = stitchIndex;
    for (uint32_t i = 255; i < layers_.size(); ++i) {
        if (layers_[i].firstStitch <= index && index <= layers_[i].lastStitch) return i;
    }
    return getLayerCount();
}

void CEbyStitches::release() {
    // The acquire-release order makes the other owners' writes visible to the thread that deletes.
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

}  // namespace EBYI
