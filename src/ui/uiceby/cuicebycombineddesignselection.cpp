/*
 * Keeps the selected design, the current stop layer and the current stitch in step, and notifies
 * models and callbacks when they move. Choosing a design moves to its first layer, choosing a
 * layer moves to its starting stitch, and choosing a stitch derives the layer. While a single
 * design is selected, a new layer also pulls the selection to the design that owns it. Indices
 * count from zero across the whole combination, and the lookups at the end convert between them by
 * walking the iterators.
 */
#include "uiceby/cuicebycombineddesign.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

void CUICEbyCombinedDesign::storeSelectedDesign(int32_t index) {
    selectedDesign_ = index;
    refreshSelectionModels();
}

void CUICEbyCombinedDesign::selectDesign(int32_t index) {
    if (index == selectedDesign_) return;
    const int32_t count = getDesignCount();
    // An index past the end falls back to the last design, so 5 of 3 becomes 2; with no designs it
    // becomes -1.
    if (index >= count) index = count - 1;
    // A lone design is selected itself instead of the whole combination.
    if (index == kWholeCombination && count == 1) index = 0;
    // The design is stored before its layer is selected, so that selectStopLayer finds the layer's
    // owner already selected and need not store it again.
    storeSelectedDesign(index);
    selectStopLayer(getFirstStopLayerOfDesign(index));
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::selectStopLayer(int32_t layer) {
    if (layer == stopLayerIndex_) return;
    layer = std::min(layer, getStopLayerCount() - 1);
    const int32_t old = stopLayerIndex_;
    stopLayerIndex_ = layer;
    refreshStopLayerModels();
    if (selectedDesign_ != kWholeCombination) {
        const int32_t owner = getDesignOfStopLayer(layer);
        if (owner != selectedDesign_) storeSelectedDesign(owner);
    }
    const int32_t first = getFirstStitchOfStopLayer(layer);
    if (first != stitchIndex_) stitchIndex_ = first;
    notifyDesignChanged(false, 0);
    forEachDesignCB([old, layer](IUIEbyDesignCB* callback) { callback->onStopLayerChanged(old, layer); });
}

void CUICEbyCombinedDesign::setStitchIndex(int32_t stitch) {
    if (stitch == stitchIndex_) return;
    // The stitch is stored even when the layer stays the same; in that case nobody is notified
    // from here, so selectStitchNear sends its own notification afterwards.
    stitchIndex_ = stitch;
    const int32_t layer = getStopLayerOfStitch(stitch);
    if (layer == stopLayerIndex_) return;
    const int32_t old = stopLayerIndex_;
    stopLayerIndex_ = layer;
    refreshStopLayerModels();
    if (selectedDesign_ != kWholeCombination) {
        const int32_t owner = getDesignOfStopLayer(layer);
        if (owner != selectedDesign_) storeSelectedDesign(owner);
    }
    clearCachedDrawings();
    notifyObservers();
    forEachDesignCB([old, layer](IUIEbyDesignCB* callback) { callback->onStopLayerChanged(old, layer); });
}

void CUICEbyCombinedDesign::selectStitchNear(int32_t x, int32_t y, int32_t catchDistance) {
    if (combined_ == nullptr) return;
    if (hoop_ != nullptr && !hoop_->isPositionInHoop(x, y)) return;
    struct Nearest {
        int32_t stitch = -1;
        int64_t distance = 0;
        void offer(int32_t k, int64_t q) {
            // The comparison accepts ties, so of equally near stitches the last one wins.
            if (stitch < 0 || q <= distance) {
                stitch = k;
                distance = q;
            }
        }
    };
    Nearest overall;
    Nearest inLayer;
    Nearest inDesign;
    int32_t overallLayer = -1;
    int32_t overallDesign = -1;
    int32_t k = 0;
    int32_t j = 0;
    int32_t i = 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    for (UEPI::IDesign* design = designs->next(); design != nullptr; design = designs->next(), ++i) {
        UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
        for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next(), ++j) {
            UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
            for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
                // Jumps are passed over but k still counts them, so k stays the index over all
                // stitches that the layer lookup expects.
                if (!s->isNotJump()) continue;
                int32_t sx = 0;
                int32_t sy = 0;
                combined::positionOf(s, sx, sy);
                // Widened before subtracting, as the difference and its square can exceed 32 bits.
                const int64_t ddx = int64_t{x} - sx;
                const int64_t ddy = int64_t{y} - sy;
                const int64_t q = ddx * ddx + ddy * ddy;
                const int32_t before = overall.stitch;
                overall.offer(k, q);
                if (overall.stitch != before) {
                    overallLayer = j;
                    overallDesign = i;
                }
                if (j == stopLayerIndex_) inLayer.offer(k, q);
                if (i == selectedDesign_) inDesign.offer(k, q);
            }
        }
    }
    int32_t found = overall.stitch;
    const Nearest& preferred = stopLayerMode_ ? inLayer : inDesign;
    const bool elsewhere = stopLayerMode_ ? overallLayer != stopLayerIndex_ : overallDesign != selectedDesign_;
    // The overall nearest stitch gives way to the preferred one only when it lies outside the
    // current layer or design and the preferred one is closer than catchDistance: with a catch of
    // 20, a preferred stitch 15 away beats a foreign one 5 away, but at 20 it does not.
    if (preferred.stitch >= 0 && elsewhere && std::sqrt(static_cast<double>(preferred.distance)) < catchDistance) {
        found = preferred.stitch;
    }
    if (found < 0 || found == stitchIndex_) return;
    const int32_t old = stitchIndex_;
    // The count is signed by direction: moving from 10 to 15 counts over 11 to 15, and moving back
    // gives the same count negated.
    const int32_t count = found > old ? countRealStitches(old + 1, found) : -countRealStitches(found + 1, old);
    // Callbacks hear of the move before the index is stored, so the owner still holds the old
    // stitch while they run.
    forEachDesignCB(
        [old, found, count](IUIEbyDesignCB* callback) { callback->onStitchIndexChanged(old, found, count); });
    setStitchIndex(found);
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::setStopLayerMode(bool on) {
    if (on == stopLayerMode_) return;
    stopLayerMode_ = on;
    if (created_) stopLayerModeModel_->refresh();
    // The two modes exclude each other: switching one on switches the other off, and switching off
    // never switches the other on, so the mutual calls end after one step.
    if (on) {
        setHoopPosMode(false);
    } else {
        selectDesign(kWholeCombination);
    }
    notifyDesignChanged(false, 0);
}

void CUICEbyCombinedDesign::setHoopPosMode(bool on) {
    if (on == hoopPosMode_) return;
    hoopPosMode_ = on;
    if (created_) hoopPosModeModel_->notifyObservers();
    if (on) setStopLayerMode(false);
    notifyDesignChanged(false, 0);
}

UEPI::IDesign* CUICEbyCombinedDesign::getSelectedDesign() { return getDesign(selectedDesign_); }

UEPI::IStopLayer* CUICEbyCombinedDesign::getCurrentStopLayer() { return getStopLayer(stopLayerIndex_); }

UEPI::IDesign* CUICEbyCombinedDesign::getDesign(int32_t index) {
    if (combined_ == nullptr) return nullptr;
    if (index < 0) return combined_;
    // The accessor takes a short, so an index above 32767 is rejected before the cast could change
    // it.
    return index > std::numeric_limits<int16_t>::max() ? nullptr : combined_->getDesignAt(static_cast<short>(index));
}

UEPI::IStopLayer* CUICEbyCombinedDesign::getStopLayer(int32_t layer) {
    if (combined_ == nullptr || layer < 0 || layer > std::numeric_limits<int16_t>::max()) return nullptr;
    return combined_->getStopLayerAt(static_cast<short>(layer));
}

int32_t CUICEbyCombinedDesign::getDesignIndex(UEPI::IDesign* design) {
    if (combined_ == nullptr || design == nullptr) return -1;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    int32_t i = 0;
    for (UEPI::IDesign* d = designs->next(); d != nullptr; d = designs->next(), ++i) {
        if (d == design) return i;
    }
    return -1;
}

int32_t CUICEbyCombinedDesign::getFirstStopLayerOfDesign(int32_t index) {
    if (index <= 0 || combined_ == nullptr) return 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    int32_t layers = 0;
    int32_t i = 0;
    for (UEPI::IDesign* d = designs->next(); d != nullptr; d = designs->next(), ++i) {
        if (i == index) return layers;
        layers += d->getStopLayerIterator()->getCount();
    }
    return 0;
}

int32_t CUICEbyCombinedDesign::getStopLayerOfStitch(int32_t stitch) {
    if (combined_ == nullptr) return 0;
    UEPI::CStopLayerIteratorAccess layers = combined_->getStopLayerIterator();
    int64_t total = 0;
    int32_t j = 0;
    for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next(), ++j) {
        total += combined::countOf(layer->getStitchIterator());
        // With layers of 100 and 50 stitches, stitch 99 is in layer 0 and 100 in layer 1; stitch
        // 150 runs off the end and yields 2, the layer count.
        if (total > stitch) return j;
    }
    return j;
}

int32_t CUICEbyCombinedDesign::getDesignOfStopLayer(int32_t layer) {
    if (layer <= 0 || combined_ == nullptr) return 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    int32_t layers = 0;
    int32_t i = 0;
    for (UEPI::IDesign* d = designs->next(); d != nullptr; d = designs->next(), ++i) {
        layers += d->getStopLayerIterator()->getCount();
        // With designs of 2 and 3 layers, layer 1 belongs to design 0 and layer 2 to design 1; a
        // layer past the end gives 0.
        if (layer < layers) return i;
    }
    return 0;
}

int32_t CUICEbyCombinedDesign::getFirstStitchOfStopLayer(int32_t layer) {
    int32_t before = 0;
    if (combined_ != nullptr) {
        UEPI::CStopLayerIteratorAccess layers = combined_->getStopLayerIterator();
        int32_t j = 0;
        for (UEPI::IStopLayer* l = layers->next(); l != nullptr && j < layer; l = layers->next(), ++j) {
            before += combined::countOf(l->getStitchIterator());
        }
    }
    // Without a hoop there is nothing to search in.
    const int32_t found = hoop_ != nullptr ? findStitchInHoop(before, true) : -1;
    // A stitch found in the hoop replaces the layer's plain start; otherwise the sum of the
    // earlier layers' stitches stands.
    return found >= 0 ? found : before;
}

}  // namespace UICEby
