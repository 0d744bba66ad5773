/*
 * Builds a basting design around the work and adds it to the combined design in place of the
 * earlier one. The path either follows the hoop outline or forms a rectangular frame in steps of
 * 60 around the current extent, keeping points that lie in the hoop. The frame goes up the xMin
 * side to yMax, across to xMax, back to yMin and home to xMin.
 */
#include "uiceby/cuicebycombineddesign.h"

#include <algorithm>
#include <limits>

#include "uepi/csimplestitchiterator.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/istitchiterator.h"
#include "uiceby/cuicebymodelhoop.h"

namespace UICEby {

void CUICEbyCombinedDesign::addBastingStitches(bool alongHoop) {
    if (combined_ == nullptr) return;
    // Old basting goes first, so the extent measured below does not include it and the frame
    // cannot grow with each call. It stays removed when no new path results.
    removeBastingStitches();
    UEPI::CStitchIteratorAccess path;
    if (alongHoop) {
        if (hoop_ != nullptr) path = hoop_->createOutlineStitches(60);
    } else if (hoop_ != nullptr) {
        auto* frame = new UEPI::CSimpleStitchIterator();
        path = frame;
        constexpr int32_t kStep = 60;
        constexpr int32_t kSearchStep = 20;
        constexpr int32_t kSearchLimit = 100;
        int32_t w = 0;
        int32_t h = 0;
        hoop_->getHoopSize(w, h);
        const UEPI::CUepRect extent = combined_->getExtent(true);
        // Widens a range to whole steps and centres it. For 70 to 330 the length is 261 and n is
        // 5, so outLow is 70 - 19 = 51 and outHigh is 351.
        auto fit = [](int64_t low, int64_t high, int64_t& outLow, int64_t& outHigh) {
            const int64_t length = high - low + 1;
            const int64_t n = length / kStep + 1;
            outLow = low + (length - kStep * n) / 2;
            outHigh = outLow + kStep * n;
        };
        int64_t xMin = 0;
        int64_t xMax = 0;
        int64_t yMin = 0;
        int64_t yMax = 0;
        fit(int64_t{extent.xMin} - 30, int64_t{extent.xMax} + 30, xMin, xMax);
        fit(int64_t{extent.yMin} - 30, int64_t{extent.yMax} + 30, yMin, yMax);
        // Clamping can leave a width that is no multiple of kStep, hence the min and max in the x
        // loops.
        if (xMin <= 0) xMin = 1;
        if (xMax >= w) xMax = w - 1;
        // The range test must precede the narrowing casts.
        auto inside = [this](int64_t x, int64_t y) {
            return x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max() &&
                   y >= std::numeric_limits<int32_t>::min() && y <= std::numeric_limits<int32_t>::max() &&
                   hoop_->isPositionInHoop(static_cast<int32_t>(x), static_cast<int32_t>(y));
        };
        auto add = [frame](int64_t x, int64_t y) { frame->addStitch(static_cast<float>(x), static_cast<float>(y), 0); };
        // Short stitches back and forth fix the thread at the first accepted point of the xMin
        // side.
        auto secure = [&add](int64_t x, int64_t y) {
            add(x, y);
            add(x, y + 10);
            add(x, y + 20);
            add(x, y + 10);
        };
        // A frame point outside is moved towards the hoop's middle line until it is inside.
        auto addInward = [&](int64_t x, int64_t& y) -> bool {
            // The limit counts steps, not units: up to 100 moves of 20. The caller's y is changed
            // too.
            for (int32_t step = 0; step <= kSearchLimit; ++step) {
                if (inside(x, y)) {
                    add(x, y);
                    return true;
                }
                y += y > h / 2 ? -kSearchStep : kSearchStep;
            }
            return false;
        };
        bool secured = false;
        if (inside(xMin, yMin)) {
            add(xMin, yMin);
            secure(xMin, yMin);
            secured = true;
        }
        for (int64_t y = yMin + kStep; y <= yMax; y += kStep) {
            if (!inside(xMin, y)) continue;
            add(xMin, y);
            if (!secured) {
                secure(xMin, y);
                secured = true;
            }
        }
        for (int64_t x = xMin; x < xMax;) {
            x = std::min(x + kStep, xMax);
            int64_t y = yMax;
            addInward(x, y);
        }
        for (int64_t y = yMax - kStep; y >= yMin; y -= kStep) {
            if (inside(xMax, y)) add(xMax, y);
        }
        bool last = false;
        int64_t lastX = 0;
        int64_t lastY = 0;
        for (int64_t x = xMax; x > xMin;) {
            x = std::max(x - kStep, xMin);
            int64_t y = yMin;
            if (addInward(x, y)) {
                last = true;
                lastX = x;
                lastY = y;
            }
        }
        if (last) add(lastX, lastY);
    }
    if (path.get() == nullptr || path->getCount() == 0) return;
    UEPI::IDesign* basting = combined_->addDesignFromStitches(path, -1);
    if (basting == nullptr) return;
    basting->setName(kBastingDesignName);
    ensureRecord(basting);
    if (created_) stopLayerModeModel_->refresh();
    refreshStopLayerModels();
    notifyDesignChanged(true, 0);
}

}  // namespace UICEby
