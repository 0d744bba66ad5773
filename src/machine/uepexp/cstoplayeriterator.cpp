/*
 * Walks the stop layers of a design and its successors, or of a plain layer chain, and works out
 * an order that groups layers of equal thread. Stepping goes through advance, which next, getCount
 * and the resequencing share. The resequencing is a greedy pass over layer indices that leaves the
 * layers themselves untouched. It rewinds the iterator before and after, so a caller's position is
 * lost.
 */
#include "uepexp/cstoplayeriterator.h"

#include <optional>

#include "fatal/assertionfailed.h"
#include "uepexp/cdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstoplayer.h"

namespace UEPExp {

namespace {

constexpr int32_t kRectangleSpan = 30;

// Rectangles of a layer's sewn stitches for the fine overlap test.
std::vector<UEPI::CUepRect> layerRectangles(const CStopLayer& layer) {
    std::vector<UEPI::CUepRect> list;
    UEPI::CUepRect r;
    bool started = false;
    for (const CStitchCoord* node = layer.getFirstStitch(); node != nullptr; node = node->next) {
        if (!node->isVisible() || node->function != 0) continue;
        const int32_t x = CStitchCoord::whole(node->x);
        const int32_t y = CStitchCoord::whole(node->y);
        if (!started) {
            r = {x, x, y, y};
            started = true;
            continue;
        }
        const UEPI::CUepRect before = r;
        if (x < r.xMin) r.xMin = x;
        if (x > r.xMax) r.xMax = x;
        if (y < r.yMin) r.yMin = y;
        if (y > r.yMax) r.yMax = y;
        // A box is closed when the newest point enlarged it, it is flat on neither axis and one
        // inclusive side exceeds 30. For (0, 0), (10, 5), (40, 5) the second point gives width 11
        // and the box stays open; the third gives 41, so x 0 to 40, y 0 to 5 is stored.
        if (!(r == before) && r.xMin != r.xMax && r.yMin != r.yMax &&
            (r.getWidth() > kRectangleSpan || r.getHeight() > kRectangleSpan)) {
            list.push_back(r);
            // The next box starts at the point that closed this one, so neighbouring boxes touch
            // and leave no gap along the stitching.
            r = {x, x, y, y};
        }
    }
    // A remainder that is a straight line is still stored; a single point is not.
    if (started && (r.xMin != r.xMax || r.yMin != r.yMax)) list.push_back(r);
    return list;
}

bool anyIntersects(const std::vector<UEPI::CUepRect>& a, const std::vector<UEPI::CUepRect>& b) {
    for (const UEPI::CUepRect& ra : a) {
        for (const UEPI::CUepRect& rb : b) {
            if (ra.intersects(rb)) return true;
        }
    }
    return false;
}

}  // namespace

CStopLayerIterator::CStopLayerIterator(CDesign* start) : startDesign_(start) { reset(); }

CStopLayerIterator::CStopLayerIterator(CStopLayer* start) : startLayer_(start) { reset(); }

void CStopLayerIterator::reset() {
    currentDesign_ = startDesign_;
    currentLayer_ = startDesign_ != nullptr ? startDesign_->getFirstStopLayer() : startLayer_;
}

int CStopLayerIterator::getCount() {
    // Counting on a separate iterator leaves this one's position alone.
    CStopLayerIterator fresh =
        startDesign_ != nullptr ? CStopLayerIterator(startDesign_) : CStopLayerIterator(startLayer_);
    int count = 0;
    while (fresh.advance() != nullptr) ++count;
    return count;
}

UEPI::IStopLayer* CStopLayerIterator::getCurrent() { return currentLayer_; }

UEPI::IStopLayer* CStopLayerIterator::next() { return advance(); }

CStopLayer* CStopLayerIterator::advance() {
    CStopLayer* layer = currentLayer_;
    if (layer == nullptr) return nullptr;
    currentLayer_ = layer->getNext();
    // Following designs without layers are stepped over. When the walk started on a layer,
    // currentDesign_ is null and the end of the layer chain ends it.
    while (currentLayer_ == nullptr && currentDesign_ != nullptr && currentDesign_->getNext() != nullptr) {
        currentDesign_ = currentDesign_->getNext();
        currentLayer_ = currentDesign_->getFirstStopLayer();
    }
    return layer;
}

bool CStopLayerIterator::computeColorResequencing(std::vector<int>& order, bool avoidOverlap) {
    reset();
    std::vector<CStopLayer*> layers;
    while (CStopLayer* layer = advance()) layers.push_back(layer);
    const int n = static_cast<int>(layers.size());
    std::vector<bool> present(n, true);
    // An unset entry means not yet computed, which differs from a computed but empty list; each
    // layer is split at most once.
    std::vector<std::optional<std::vector<UEPI::CUepRect>>> rectangles(n);
    auto rectanglesOf = [&](int i) -> const std::vector<UEPI::CUepRect>& {
        if (!rectangles[i]) rectangles[i] = layerRectangles(*layers[i]);
        return *rectangles[i];
    };
    order.clear();
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        if (!present[i]) continue;
        order.push_back(i);
        for (int j = i + 1; j < n; ++j) {
            if (!present[j] || !layers[i]->hasSameThread(*layers[j])) continue;
            bool overlap = false;
            if (avoidOverlap) {
                const UEPI::CUepRect extentJ = layers[j]->getExtent(true);
                // Just the layers still waiting between i and j matter, because j would now be
                // sewn before them. Threads A, B, A give 0, 2, 1; if the last layer overlaps B,
                // the order stays 0, 1, 2. The cheap extent test spares most pairs the rectangle
                // lists.
                for (int k = i + 1; k < j && !overlap; ++k) {
                    if (!present[k] || !extentJ.intersects(layers[k]->getExtent(true))) continue;
                    overlap = anyIntersects(rectanglesOf(j), rectanglesOf(k));
                }
            }
            if (overlap) continue;
            order.push_back(j);
            present[j] = false;
            changed = true;
        }
    }
    // An index enters either as a leader i or as a joined j, whose cleared present flag keeps it
    // from being added again.
    TQX_CHECK(static_cast<int>(order.size()) == n);
    reset();
    return changed;
}

}  // namespace UEPExp
