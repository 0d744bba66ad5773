#include "uiceby/cuicebycombineddesign.h"

#include <algorithm>

#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/stitchfunction.h"
#include "uiceby/cuicebycombineddesignmodels.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

namespace {

bool gIgnoreAttachedHoop = false;

}  // namespace

void CUICEbyCombinedDesign::setIgnoreAttachedHoop(bool ignore) { gIgnoreAttachedHoop = ignore; }
bool CUICEbyCombinedDesign::isIgnoringAttachedHoop() { return gIgnoreAttachedHoop; }

int32_t CUICEbyCombinedDesign::findStitchInHoop(int32_t start, bool forward) {
    TQX_CHECK_DESIGN(hoop_ != nullptr);
    if (combined_ == nullptr) return -1;
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    int32_t k = 0;
    if (forward || start == 0) {
        int32_t previous = -1;
        int32_t single = -1;
        for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
            if (k < start || !s->isNotJump()) continue;
            int32_t x = 0;
            int32_t y = 0;
            combined::positionOf(s, x, y);
            if (!hoop_->isPositionInHoop(x, y)) {
                previous = -1;
                continue;
            }
            if (previous >= 0) return previous;
            previous = k;
            single = k;
        }
        return single;
    }
    int32_t answer = -1;
    int32_t previous = -1;
    bool pastJump = false;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next(), ++k) {
        if (k > int64_t{start} + 1 && !pastJump) break;
        if (k == start && !s->isNotJump()) pastJump = true;
        if (!s->isNotJump()) continue;
        int32_t x = 0;
        int32_t y = 0;
        combined::positionOf(s, x, y);
        if (!hoop_->isPositionInHoop(x, y)) {
            previous = -1;
            continue;
        }
        if (previous >= 0) answer = previous;
        previous = k;
        if (pastJump && k > start) break;
    }
    return answer;
}

void CUICEbyCombinedDesign::invalidateInsideHoopCache() {
    insideHoop_ = -1;
    if (insideHoopModel_ != nullptr) insideHoopModel_->notifyObservers();
    if (beyondHoopModel_ != nullptr) beyondHoopModel_->notifyObservers();
}

bool CUICEbyCombinedDesign::isDesignInsideHoop() {
    if (hoop_ == nullptr || !hoop_->hasSelectedHoop() || combined_ == nullptr) return false;
    if (insideHoop_ == 0 || insideHoop_ == 1) return insideHoop_ == 1;
    const UEPI::CUepRect r = getRealExtent();
    bool inside = hoop_->isPositionInHoop(r.xMin, r.yMin) && hoop_->isPositionInHoop(r.xMax, r.yMin) &&
                  hoop_->isPositionInHoop(r.xMin, r.yMax) && hoop_->isPositionInHoop(r.xMax, r.yMax);
    if (!inside) {
        inside = true;
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        for (UEPI::IDesign* design = designs->next(); design != nullptr && inside; design = designs->next()) {
            if (isBasting(design)) continue;
            UEPI::CStitchIteratorAccess stitches = design->getStitchIterator();
            for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
                if (!s->isNotJump()) continue;
                int32_t x = 0;
                int32_t y = 0;
                combined::positionOf(s, x, y);
                if (!hoop_->isPositionInHoop(x, y)) {
                    inside = false;
                    break;
                }
            }
        }
    }
    insideHoop_ = inside ? 1 : 0;
    return inside;
}

void CUICEbyCombinedDesign::moveDesignToHoopCenter(UEPI::IDesign* design) {
    if (hoop_ == nullptr || !hoop_->hasSelectedHoop() || combined_ == nullptr) return;
    UEPI::IDesign* target = design != nullptr ? design : combined_;
    const UEPI::CUepRect extent = target->getExtent(true);
    int32_t hoopX = 0;
    int32_t hoopY = 0;
    hoop_->getHoopCentre(hoopX, hoopY);
    combined::translate(target, hoopX - combined::centreOf(extent.xMin, extent.xMax),
                        hoopY - combined::centreOf(extent.yMin, extent.yMax));
    if (design == nullptr) {
        updateAllPositions();
    } else if (CTransformedDesign* record = findDesignRecord(design)) {
        record->updatePosition();
    }
    notifyDesignChanged(true, 0);
}

void CUICEbyCombinedDesign::selectHoopForDesign() {
    if (hoop_ == nullptr) return;
    if (hoop_->hasAttachedHoop() && !gIgnoreAttachedHoop) {
        hoop_->selectHoop(hoop_->getAttachedHoopIndex(), true);
        moveDesignToHoopCenter(nullptr);
        return;
    }
    const int32_t largest = parameterValue(kModelParameter, 0) == 1 ? 3 : CUICEbyModelHoop::kLargestHoop;
    const UEPI::CUepRect extent = getExtent(nullptr);
    int32_t chosen = largest;
    for (int32_t index = 0; index <= largest; ++index) {
        int32_t w = 0;
        int32_t h = 0;
        hoop_->getHoopSizeForIndex(index, w, h);
        if (w > extent.getWidth() && h > extent.getHeight()) {
            chosen = index;
            break;
        }
    }
    hoop_->selectHoop(chosen, true);
    moveDesignToHoopCenter(nullptr);
    insideHoop_ = -1;
    if (!isDesignInsideHoop() && chosen + 1 <= largest) {
        hoop_->selectHoop(chosen + 1, true);
        moveDesignToHoopCenter(nullptr);
    }
}

bool CUICEbyCombinedDesign::sendStitchData(int32_t start) {
    TQX_CHECK_DESIGN(hoop_ != nullptr);
    if (created_) stopLayerSelector_->refresh();
    const int32_t count = getStitchCount(nullptr);
    if (count <= 0) return false;
    MMU::CRcPtr<EBYI::CEbyStitches> list(new EBYI::CEbyStitches(static_cast<uint32_t>(count)));
    UEPI::CStitchIteratorAccess stitches = combined_->getStitchIterator();
    unsigned char dx = 0;
    unsigned char dy = 0;
    int code = 0;
    int32_t layer = 0;
    int32_t first = 0;
    int32_t index = 0;
    while (stitches->nextWithFlags(&dx, &dy, &code)) {
        list->addStitch(EBYI::CEbyStitches::CStitch(static_cast<int8_t>(dx), static_cast<int8_t>(dy),
                                                    static_cast<uint8_t>(code), std::min(layer, 255)));
        if (code == UEPI::eFunction_Stop || code == UEPI::eFunction_EndOfData) {
            EBYI::CEbyStitches::CLayer record;
            record.layerType = getLayerToolType(getStopLayer(layer));
            record.firstStitch = first;
            record.lastStitch = index;
            list->addLayer(record);
            first = index + 1;
            ++layer;
        }
        ++index;
    }
    CMsgEBYStitchDataSender::send(list);
    int32_t found = findStitchInHoop(start, true);
    if (found < 0) found = findStitchInHoop(0, true);
    if (found < 0) return false;
    setStitchIndex(found);
    int32_t x = 0;
    int32_t y = 0;
    getStitchPosition(found, x, y);
    hoop_->setHoopPosition(x, y);
    CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(x, y, static_cast<uint32_t>(found));
    return true;
}

}  // namespace UICEby
