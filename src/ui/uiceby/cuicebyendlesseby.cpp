/*
 * Fills a hoop with copies of the combined design stacked vertically, previews that layout, and
 * places the link points and arrow markers used to join one repeat to the next. Count, spacing,
 * fit-to-hoop, link point and marker choices live in small observable models, which create() makes
 * and most other methods need. initFillHoop() and a hoop change derive the count from the usable
 * hoop area; drawPreview() and applyFillHoop() read the same models, so their layout arithmetic
 * must stay in step. Markers get their place from the start points, and adding them ends by
 * choosing the matching reference link point.
 */
#include "uiceby/cuicebyendlesseby.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/idesign.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebytrace.h"
#include "uif/uifscreen.h"

namespace UICEby {

#define TQX_CHECK_ENDLESS(cond) TQX_CHECK_AS(cond, "uiceby/cuicebyendlesseby")

namespace {

// Truncates towards zero and saturates instead of overflowing. The negated comparisons also catch
// NaN, which gives the smallest int32_t. The upper literal rounds to 2147483648 as a float, so
// whatever is below it fits the cast.
int32_t wholeOf(float v) {
    if (!(v > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
    if (!(v < 2147483647.0f)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// Keeps the low 16 bits and reads them as signed, so a coordinate beyond that range wraps rather
// than saturates: 40000 becomes -25536.
int32_t cut16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Both bounds belong to the rectangle: 0 to 99 is 100 wide. An all-zero rectangle therefore
// measures 1, not 0. The 64-bit step keeps the subtraction from overflowing.
int32_t widthOf(const UEPI::CUepRect& r) { return static_cast<int32_t>(int64_t{r.xMax} - r.xMin + 1); }
int32_t heightOf(const UEPI::CUepRect& r) { return static_cast<int32_t>(int64_t{r.yMax} - r.yMin + 1); }

bool isUsableFactor(float f) { return std::isfinite(f) && f > 0; }

// Used for the arrows in the preview; the arrows added as designs get their thread colour in
// addEndlessMarkers().
constexpr uint32_t kMarkerRed = 0xBF0000;

}  // namespace

// ---- nested models and actions

CUICEbyEndlessEby::CValue::CValue(int32_t value, int32_t defaultValue, int32_t minimum, int32_t maximum)
    : value_(value), default_(defaultValue), minimum_(minimum), maximum_(maximum) {}

// Stores the whole part without applying minimum or maximum, so a caller that needs the range must
// clamp first, as fittingRepeats() does. An unchanged value notifies nobody; code that needs a
// repaint regardless must ask for it separately.
void CUICEbyEndlessEby::CValue::setValue(float v) {
    const int32_t whole = wholeOf(v);
    if (whole == value_) return;
    value_ = whole;
    notifyObservers();
}

void CUICEbyEndlessEby::CValue::setDefaultValue(float v) {
    default_ = wholeOf(v);
    notifyObservers();
}

// Leaves the current value as it is, even above the new maximum. Unlike setValue(), this notifies
// even when nothing changed.
void CUICEbyEndlessEby::CValue::setMaximum(float v) {
    maximum_ = wholeOf(v);
    notifyObservers();
}

void CUICEbyEndlessEby::CValue::setMinimum(float v) {
    minimum_ = wholeOf(v);
    notifyObservers();
}

CUICEbyEndlessEby::CModelFillHoop::CDrawer::CDrawer(CModelFillHoop* model) : model_(model) {
    TQX_CHECK_ENDLESS(model != nullptr);
}

// Paints directly into the widget instead of supplying a bitmap. A null widget is dropped here
// because drawPreview() asserts on it.
void CUICEbyEndlessEby::CModelFillHoop::CDrawer::drawMissing(peg::PegThing* thing) {
    if (thing != nullptr) model_->getOwner()->drawPreview(thing);
}

CUICEbyEndlessEby::CModelFillHoop::CModelFillHoop(CUICEbyEndlessEby* owner) : owner_(owner) {
    TQX_CHECK_ENDLESS(owner != nullptr);
}

CUICEbyEndlessEby::CModelFillHoop::~CModelFillHoop() { UIF::exchangeRetained(drawer_, static_cast<CDrawer*>(nullptr)); }

// The provider is made on the first request and kept until the model goes, so repeated calls
// return the same object.
UIF::IUIFBitmapProvider* CUICEbyEndlessEby::CModelFillHoop::bitmap() {
    if (drawer_ == nullptr) UIF::exchangeRetained(drawer_, new CDrawer(this));
    return drawer_;
}

CUICEbyEndlessEby::CActionInitFillHoop::CActionInitFillHoop(CUICEbyEndlessEby* owner) : owner_(owner) {
    TQX_CHECK_ENDLESS(owner != nullptr);
}
void CUICEbyEndlessEby::CActionInitFillHoop::performWithValue(float) { owner_->initFillHoop(); }

CUICEbyEndlessEby::CActionApplyFillHoop::CActionApplyFillHoop(CUICEbyEndlessEby* owner) : owner_(owner) {
    TQX_CHECK_ENDLESS(owner != nullptr);
}
void CUICEbyEndlessEby::CActionApplyFillHoop::performWithValue(float) { owner_->applyFillHoop(); }

CUICEbyEndlessEby::CActionSelectReferenceLinkPoint::CActionSelectReferenceLinkPoint(CUICEbyEndlessEby* owner,
                                                                                    int32_t index)
    : owner_(owner), index_(index) {
    TQX_CHECK_ENDLESS(owner != nullptr);
}
// The index is range-checked when the action runs, by selectReferenceLinkPoint(), not when the
// action is made.
void CUICEbyEndlessEby::CActionSelectReferenceLinkPoint::performWithValue(float) {
    owner_->selectReferenceLinkPoint(index_);
}

// ---- life cycle

CUICEbyEndlessEby::CUICEbyEndlessEby(CUICEbyCombinedDesign* design, CUICEbyModelHoop* hoop)
    : design_(design), hoop_(hoop) {
    TQX_CHECK_ENDLESS(design != nullptr && hoop != nullptr);
    design_->addDesignCB(this);
    design_->retain();
    hoop_->addHoopCB(this);
    hoop_->retain();
}

CUICEbyEndlessEby::~CUICEbyEndlessEby() {
    // The callbacks are removed before the references are released, since a release may be the
    // last one and leave nothing to unregister from.
    design_->removeDesignCB(this);
    design_->release();
    hoop_->removeHoopCB(this);
    hoop_->release();
    // A model can outlive this object if someone else retains it, so the observer link is cut
    // before the reference is given up. Null entries are skipped, which covers an object whose
    // create() never ran.
    auto drop = [this](CValue*& model) {
        if (model == nullptr) return;
        model->removeObserver(this);
        model->release();
        model = nullptr;
    };
    drop(modelRepeatCount_);
    drop(modelSpacing_);
    drop(modelFitToHoop_);
    for (CValue*& model : linkPointModels_) drop(model);
    for (CValue*& model : markerModels_) drop(model);
    UIF::exchangeRetained(modelFillHoop_, static_cast<CModelFillHoop*>(nullptr));
}

bool CUICEbyEndlessEby::create() {
    // The first model doubles as the sign that create() has already run, so a second call neither
    // replaces the models nor resets their values.
    if (modelRepeatCount_ != nullptr) return true;
    auto make = [this](int32_t value, int32_t def, int32_t minimum, int32_t maximum) {
        auto* model = new CValue(value, def, minimum, maximum);
        model->retain();
        model->addObserver(this);
        return model;
    };
    modelRepeatCount_ = make(1, 1, 1, kMostRepeats);
    modelSpacing_ = make(0, 0, -3000, 3000);
    modelFitToHoop_ = make(0, 0, 0, 1);
    for (CValue*& model : linkPointModels_) model = make(0, 0, 0, 1);
    for (CValue*& model : markerModels_) model = make(0, 0, 0, 1);
    // Arrows 5 and 7 are on from the start; they point down near the right and left ends of the
    // lower edge. They are set after all models exist because the change notifies this object.
    markerModels_[5]->setValue(1);
    markerModels_[7]->setValue(1);
    return true;
}

CUICEbyEndlessEby::CValue* CUICEbyEndlessEby::getModelLinkPoint(int32_t index) const {
    TQX_CHECK_ENDLESS(index >= 0 && index < kLinkPoints);
    return linkPointModels_[index];
}

CUICEbyEndlessEby::CValue* CUICEbyEndlessEby::getModelMarker(int32_t index) const {
    TQX_CHECK_ENDLESS(index >= 0 && index < kLinkPoints);
    return markerModels_[index];
}

CUICEbyEndlessEby::CModelFillHoop* CUICEbyEndlessEby::getModelFillHoop() {
    if (modelFillHoop_ == nullptr) UIF::exchangeRetained(modelFillHoop_, new CModelFillHoop(this));
    return modelFillHoop_;
}

UICI::IUIAction* CUICEbyEndlessEby::createActionInitFillHoop() { return new CActionInitFillHoop(this); }
UICI::IUIAction* CUICEbyEndlessEby::createActionApplyFillHoop() { return new CActionApplyFillHoop(this); }
UICI::IUIAction* CUICEbyEndlessEby::createActionSelectReferenceLinkPoint(int32_t index) {
    return new CActionSelectReferenceLinkPoint(this, index);
}

void CUICEbyEndlessEby::refreshFillHoopModel() {
    if (modelFillHoop_ != nullptr) modelFillHoop_->notifyObservers();
}

// The preview depends on the design's extent and its drawing, so any change refreshes it, whatever
// the arguments say.
void CUICEbyEndlessEby::onDesignChanged(bool, int) { refreshFillHoopModel(); }

// ---- fill hoop

UEPI::CUepRect CUICEbyEndlessEby::getUsableArea() {
    int32_t w = 0;
    int32_t h = 0;
    hoop_->getHoopSize(w, h);
    const int32_t dw = widthOf(design_->getExtent(nullptr));
    UEPI::CUepRect area;
    area.xMin = 0;
    area.xMax = w;
    area.yMin = 0;
    area.yMax = h;
    // The first margin tried at top and bottom: 250 units for a hoop higher than 500, otherwise a
    // tenth of the height, such as 40 for 400.
    const int32_t inset = h > 500 ? 250 : h / 10;
    const int32_t testX = static_cast<int32_t>((int64_t{w} + 1) / 2 - dw / 2);
    int32_t off = inset;
    // Lowers the top edge in steps of 10 until the upper left corner of a horizontally centred
    // design lies in the hoop. With w = 1000 and dw = 400 the tested x is 300; with h = 2000 the
    // tested heights are 1750, 1740 and so on. If no height fits, the first margin is used again,
    // which also ends the loop.
    while (!hoop_->isPositionInHoop(testX, h - off)) {
        off += 10;
        if (off > h) {
            off = inset;
            break;
        }
    }
    area.yMax = h - off;
    area.yMin = off;
    // Widens the area from the middle to the left in steps of 10 at the height just found, then
    // mirrors the result to the right. This treats the hoop as symmetrical about its vertical
    // centre line, as the equal top and bottom margins do for the horizontal one.
    int32_t x = w / 2;
    while (x - 10 >= 0 && hoop_->isPositionInHoop(x - 10, h - off)) x -= 10;
    area.xMin = x;
    area.xMax = w - x;
    return area;
}

// Divides the usable height by the design's height and drops the remainder: 1501 over 400 gives 3.
// Spacing does not enter. An empty extent still measures 1 high and would yield a huge count, so
// emptyIsOne lets the caller ask for a single repeat instead.
int32_t CUICEbyEndlessEby::fittingRepeats(bool emptyIsOne) {
    const UEPI::CUepRect extent = design_->getExtent(nullptr);
    const bool empty = extent.xMin == 0 && extent.xMax == 0 && extent.yMin == 0 && extent.yMax == 0;
    const int64_t count = empty && emptyIsOne ? 1 : heightOf(getUsableArea()) / std::max(1, heightOf(extent));
    // Never more than the model allows, at least one.
    const int64_t most = std::max<int64_t>(1, wholeOf(modelRepeatCount_->maximum()));
    return static_cast<int32_t>(std::clamp<int64_t>(count, 1, most));
}

void CUICEbyEndlessEby::initFillHoop() {
    // Markers from an earlier round go first, so that they count neither towards the stitches nor
    // towards the extent measured below.
    design_->removeDesignsNamed(kMarkerDesignName);
    design_->removeDesignsNamed(kMarkerBrand);
    UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
    const uint32_t capacity = engine != nullptr ? engine->getFreeStitchCount() : 0;
    const uint32_t stitches = static_cast<uint32_t>(std::max(0, design_->getStitchCount(nullptr)));
    // Each repeat is budgeted at the design's stitches plus 1000: 100000 free stitches and a
    // design of 4000 allow 20, unless kMostRepeats is lower. The maximum must be set before
    // fittingRepeats(), which clamps to it. Without an engine the capacity is 0, and the count
    // ends up as 1.
    modelRepeatCount_->setMaximum(static_cast<float>(std::min<uint32_t>(kMostRepeats, capacity / (stitches + 1000))));
    modelSpacing_->setValue(0);
    modelFitToHoop_->setValue(0);
    const int32_t count = fittingRepeats(false);
    modelRepeatCount_->setValue(static_cast<float>(count));
    modelRepeatCount_->setDefaultValue(static_cast<float>(count));
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
}

void CUICEbyEndlessEby::onSelectedHoopChanged() {
    // Recounts for the new hoop and replaces the count the user had set. The maximum, spacing and
    // fit choice stay as they were.
    const int32_t count = fittingRepeats(true);
    modelRepeatCount_->setValue(static_cast<float>(count));
    modelRepeatCount_->setDefaultValue(static_cast<float>(count));
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    // Needed even if the count came out the same, as setValue() is then silent while the hoop
    // outline has changed.
    refreshFillHoopModel();
}

// Solves n * dh * f + (n - 1) * s = usable height for f; the gaps keep their size and only the
// design is scaled. With height 1500, n = 3, s = 30 and dh = 400, f is 1440 / 1200 = 1.2. If the
// design would then be wider than the area, the width decides instead. A result that is zero,
// negative or not finite, for instance when the gaps use up the height, becomes 1.
float CUICEbyEndlessEby::computeFitFactor() {
    const UEPI::CUepRect area = getUsableArea();
    const UEPI::CUepRect extent = design_->getExtent(nullptr);
    const double dw = widthOf(extent);
    const double dh = heightOf(extent);
    const double s = modelSpacing_->get();
    const double n = modelRepeatCount_->get();
    double f = (static_cast<double>(area.yMax) - area.yMin - (n - 1) * s) / (n * dh);
    if (widthOf(area) < dw * f) f = widthOf(area) / dw;
    const float factor = static_cast<float>(f);
    return isUsableFactor(factor) ? factor : 1.0f;
}

void CUICEbyEndlessEby::applyFillHoop() {
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    const float f = modelFitToHoop_->get() == 1 ? computeFitFactor() : 1.0f;
    if (f != 1.0f) {
        if (const CUICEbyCombinedDesign::CTransformedDesign* record =
                design_->findDesignRecord(design_->getSelectedDesign())) {
            // The factor is multiplied onto the scale the design already has, so an earlier
            // enlargement is kept.
            design_->applyTransformation(8, record->getScale() * f, 0);
        }
    }
    // Measured after the scaling, because the positions and offsets below must use the final size.
    const UEPI::CUepRect extent = design_->getExtent(nullptr);
    const int64_t dw = widthOf(extent);
    const int64_t dh = heightOf(extent);
    int32_t w = 0;
    int32_t h = 0;
    hoop_->getHoopSize(w, h);
    // Taken before copies are made, so the loops below duplicate just the designs present now and
    // not their own copies.
    const int32_t k = design_->getDesignCount();
    const int64_t s = modelSpacing_->get();
    const int64_t n = modelRepeatCount_->get();
    // Centres the whole stack vertically and gives the top edge of the first repeat. With h =
    // 2000, n = 3, dh = 400 and s = 30 the stack is 1260 high, the margin 370 and the top 1630.
    // The existing design is moved there and serves as repeat 0.
    const int64_t top = h - (h - n * dh - s * (n - 1)) / 2;
    const int64_t left = (w - dw) / 2;
    design_->applyTransformation(4, static_cast<float>(left - extent.xMin), static_cast<float>(top - extent.yMax));
    if (CUICEbyCombinedDesign::CTransformedDesign* record = design_->findDesignRecord(design_->getSelectedDesign())) {
        record->setScaleValues(100);
    }
    for (int64_t i = 1; i < n; ++i) {
        // Repeats go downwards from the first: with dh = 400 and s = 30 the offsets are 430 and
        // 860. All designs of one repeat share the offset, which keeps their arrangement.
        const int64_t offset = i * (s + dh);
        for (int32_t j = 0; j < k; ++j) {
            design_->selectDesign(j);
            UEPI::IDesign* copy = design_->duplicateDesign(design_->getDesign(j));
            if (copy == nullptr) {
                trace(TCSI::TL_ERROR, "CUICEbyEndlessEby::applyFillHoop: design " + std::to_string(j) +
                                          " could not be copied; the fill stops at repeat " + std::to_string(i));
                // Copies made so far remain in the combination; nothing is rolled back.
                return;
            }
            copy->setName(kClonedDesignName);
            if (CUICEbyCombinedDesign::CTransformedDesign* record = design_->findDesignRecord(copy)) {
                record->apply(4, 0, static_cast<float>(-offset));
                record->setScaleValues(100);
            }
        }
    }
}

void CUICEbyEndlessEby::drawPreview(peg::PegThing* widget) {
    TQX_CHECK_ENDLESS(widget != nullptr);
    int32_t w = 0;
    int32_t h = 0;
    hoop_->getHoopSize(w, h);
    const peg::PegRectangle& client = widget->clientRect();
    CViewMapping mapping;
    mapping.fit(5, h - 5, w - 5, 5, client.left + 2, client.top + 2, client.right - 2, client.bottom - 2, true);
    const UEPI::CUepRect extent = design_->getExtent(nullptr);
    const double dw = widthOf(extent);
    const double dh = heightOf(extent);
    const bool fit = modelFitToHoop_->get() == 1;
    const double f = fit ? computeFitFactor() : 1.0;
    const double s = modelSpacing_->get();
    const int32_t n = modelRepeatCount_->get();
    // The copies are laid out in unscaled design units and enlarged by the mapping afterwards, so
    // the gap is divided by f here to come out as s on the screen. With h = 2000, n = 3, dh = 400,
    // s = 30 and f = 1.2 the gap is 25 and the top 1625; scaling about the centre at 1000 puts it
    // at 1750.
    const double top = h - (h - n * dh - (n - 1) * s / f) / 2;
    // Tests the top left corner of the uppermost repeat, and just when fitting is off; a corner
    // outside the hoop selects the other outline.
    const bool overflowing =
        !fit && !hoop_->isPositionInHoop(static_cast<int32_t>((w - dw) / 2), static_cast<int32_t>(top));
    hoop_->drawOutline(widget, mapping, overflowing ? 4 : 3);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t left = static_cast<int32_t>((w - dw) / 2);
        const int32_t y = static_cast<int32_t>(top - (s / f + dh) * i);
        CViewMapping copy(mapping);
        if (f != 1) {
            // Design units per pixel, divided by f to enlarge the drawing. Extents are integers,
            // so the ratio is written over 10000 to keep four decimals: 2 units per pixel at f =
            // 1.25 becomes 16000 to 10000.
            const double u = (static_cast<double>(copy.getDesignExtentX()) / copy.getScreenExtentX()) / f;
            copy.setDesignExtentX(static_cast<int32_t>(u * 10000));
            copy.setDesignExtentY(static_cast<int32_t>(u * 10000));
            copy.setScreenExtentX(10000);
            copy.setScreenExtentY(10000);
        }
        // Moves the view instead of the design, which stays unchanged during a preview. With xMin
        // = 100, left = 350 and a centre of 500 the new centre is 250, so the design's edge
        // appears 150 units left of the centre, just where 350 would.
        copy.setDesignCentreX(copy.getDesignCentreX() + extent.xMin - left);
        copy.setDesignCentreY(copy.getDesignCentreY() + extent.yMax - y);
        design_->draw(widget, copy, true, false, true);
        // Cleared after each repeat, as the next one shows the same design through a different
        // mapping.
        design_->clearCachedDrawings();
    }
    // The arrows are drawn through the plain mapping, so the block they attach to is given in real
    // hoop units: here f scales the design and the spacing is taken as it is, the reverse of the
    // layout above.
    const double blockH = n * dh * f + (n - 1) * s;
    const double blockW = dw * f;
    UEPI::CUepRect block;
    block.xMin = static_cast<int32_t>((w - blockW) / 2);
    block.xMax = w - block.xMin;
    block.yMin = static_cast<int32_t>((h - blockH) / 2);
    block.yMax = h - block.yMin;
    const peg::PegColourSet red{kMarkerRed, kMarkerRed, peg::kFillNone};
    for (int32_t t = 0; t < kLinkPoints; ++t) {
        if (!markerSet(t)) continue;
        UEPI::CStitchIteratorAccess arrow = createMarkerStitches(t, block);
        bool first = true;
        int32_t px = 0;
        int32_t py = 0;
        for (UEPI::IStitchCoord* stitch = arrow->next(); stitch != nullptr; stitch = arrow->next()) {
            float fx = 0;
            float fy = 0;
            stitch->getPosition(&fx, &fy);
            int32_t x = wholeOf(fx);
            int32_t y = wholeOf(fy);
            mapping.toScreen(x, y);
            // The stitches are joined into one line; the first merely sets the starting point.
            if (!first) UIF::screenDrawLine(widget, px, py, x, y, red, 1);
            first = false;
            px = x;
            py = y;
        }
    }
}

// ---- link points and markers

bool CUICEbyEndlessEby::markerSet(int32_t linkPoint) const {
    return markerModels_[linkPoint] != nullptr && markerModels_[linkPoint]->get() == 1;
}

// Distance from the design's edge to an arrow tip. If arrows are set at both the upper edge (1 to
// 3) and the lower edge (5 to 7), a positive gap is shared, so a spacing of 60 gives 30 to each. A
// negative spacing is returned whole and moves the tips into the design.
int32_t CUICEbyEndlessEby::startOffset() const {
    const int32_t s = modelSpacing_ != nullptr ? modelSpacing_->get() : 0;
    if (s > 0 && (markerSet(1) || markerSet(2) || markerSet(3)) && (markerSet(5) || markerSet(6) || markerSet(7))) {
        return s / 2;
    }
    return s;
}

// Points 1 to 3 lie on the lower edge, 5 to 7 on the upper, 4 on the left and 8 on the right;
// those near corners are 50 units in. getLinkStartPoint() puts the same index on the opposite
// edge: for an extent of 0 to 300 by 0 to 400, index 5 ends at (250, 400) and starts at (250, 0).
// Index 0 has no position and yields (0, 0).
CUICEbyEndlessEby::CPoint CUICEbyEndlessEby::getLinkEndPoint(int32_t t, const UEPI::CUepRect& e) const {
    const int64_t m = (int64_t{e.yMin} + e.yMax) / 2;
    const int64_t c = (int64_t{e.xMin} + e.xMax) / 2;
    int64_t x = 0;
    int64_t y = 0;
    switch (t) {
        case 1:
            x = int64_t{e.xMin} + 50, y = e.yMin;
            break;
        case 2:
            x = c, y = e.yMin;
            break;
        case 3:
            x = int64_t{e.xMax} - 50, y = e.yMin;
            break;
        case 4:
            x = e.xMin, y = m;
            break;
        case 5:
            x = int64_t{e.xMax} - 50, y = e.yMax;
            break;
        case 6:
            x = c, y = e.yMax;
            break;
        case 7:
            x = int64_t{e.xMin} + 50, y = e.yMax;
            break;
        case 8:
            x = e.xMax, y = m;
            break;
        default:
            break;
    }
    return {cut16(x), cut16(y)};
}

CUICEbyEndlessEby::CPoint CUICEbyEndlessEby::getLinkStartPoint(int32_t t, const UEPI::CUepRect& e,
                                                               bool withOffset) const {
    // The offset pushes points outwards from the upper and lower edges; the side points 4 and 8
    // ignore it because repeats are spaced vertically.
    const int64_t b = withOffset ? startOffset() : 0;
    const int64_t m = (int64_t{e.yMin} + e.yMax) / 2;
    const int64_t c = (int64_t{e.xMin} + e.xMax) / 2;
    int64_t x = 0;
    int64_t y = 0;
    switch (t) {
        case 1:
            x = int64_t{e.xMin} + 50, y = e.yMax + b;
            break;
        case 2:
            x = c, y = e.yMax + b;
            break;
        case 3:
            x = int64_t{e.xMax} - 50, y = e.yMax + b;
            break;
        case 4:
            x = e.xMax, y = m;
            break;
        case 5:
            x = int64_t{e.xMax} - 50, y = e.yMin - b;
            break;
        case 6:
            x = c, y = e.yMin - b;
            break;
        case 7:
            x = int64_t{e.xMin} + 50, y = e.yMin - b;
            break;
        case 8:
            x = e.xMin, y = m;
            break;
        default:
            break;
    }
    return {cut16(x), cut16(y)};
}

UEPI::CStitchIteratorAccess CUICEbyEndlessEby::createMarkerStitches(int32_t t, const UEPI::CUepRect& extent) const {
    auto* stitches = new UEPI::CSimpleStitchIterator();
    // The access object holds the iterator from here on; the raw pointer is used just to fill it
    // while that object exists.
    UEPI::CStitchIteratorAccess access(stitches);
    const CPoint p = getLinkStartPoint(t, extent, true);
    const float x = static_cast<float>(p.x);
    const float y = static_cast<float>(p.y);
    auto put = [stitches](float sx, float sy, int times = 1) {
        for (int i = 0; i < times; ++i) stitches->addStitch(sx, sy, 0);
    };
    // The shaft's end three times, the tip, a barb, the tip, the other barb, the tip, the shaft's end twice.
    auto arrow = [&](float endX, float endY, float barb1X, float barb1Y, float barb2X, float barb2Y) {
        // The tip is the link start point and the shaft reaches 70 units back from it. For index 5
        // with the tip at (250, -30) the shaft ends at (250, 40) and the barbs at (200, 20) and
        // (300, 20). Passing through the tip between the barbs keeps the arrow one continuous
        // line. Index 0 gets no stitches.
        put(endX, endY, 3);
        put(x, y);
        put(barb1X, barb1Y);
        put(x, y);
        put(barb2X, barb2Y);
        put(x, y);
        put(endX, endY, 2);
    };
    switch (t) {
        case 4:
            arrow(x - 70, y, x - 50, y + 50, x - 50, y - 50);
            break;
        case 5:
        case 6:
        case 7:
            arrow(x, y + 70, x - 50, y + 50, x + 50, y + 50);
            break;
        case 8:
            arrow(x + 70, y, x + 50, y + 50, x + 50, y - 50);
            break;
        case 1:
        case 2:
        case 3:
            arrow(x, y - 70, x - 50, y - 50, x + 50, y - 50);
            break;
        default:
            break;
    }
    return access;
}

void CUICEbyEndlessEby::selectReferenceLinkPoint(int32_t t) {
    TQX_CHECK_ENDLESS(t >= 0 && t < kLinkPoints);
    const UEPI::CUepRect extent = design_->getRealExtent();
    if (t != 0) {
        // A negative spacing shifts the start point into the design by the overlap: -20 puts index
        // 5 at yMin + 20. With zero or positive spacing the point stays on the edge.
        const CPoint start = getLinkStartPoint(t, extent, modelSpacing_->get() < 0);
        const CPoint end = getLinkEndPoint(t, extent);
        design_->setBorderReferenceStartPoint(start.x, start.y, false);
        design_->setBorderReferenceEndPoint(end.x, end.y, false);
    } else {
        // Index 0 stands for no link point: the reference points are aligned, then the end point
        // keeps its x and moves to the top of the extent.
        design_->alignBorderReferencePoints();
        int32_t x = 0;
        int32_t y = 0;
        design_->getBorderReferenceEndPoint(x, y);
        design_->setBorderReferenceEndPoint(x, extent.yMax, false);
    }
    // Exactly one link point model is left at 1. Clearing all first means that choosing the
    // current point again notifies its observers twice, for 0 and for 1.
    for (CValue* model : linkPointModels_) model->setValue(0);
    linkPointModels_[t]->setValue(1);
}

void CUICEbyEndlessEby::addEndlessMarkers() {
    // Measured once before any arrow is added; otherwise the first arrows would enlarge the extent
    // and displace the later ones.
    const UEPI::CUepRect extent = design_->getExtent(nullptr);
    int32_t last = 0;
    for (int32_t i = 0; i < kLinkPoints; ++i) {
        if (!markerSet(i)) continue;
        UEPI::IDesign* marker = design_->addStitchDesign(createMarkerStitches(i, extent));
        if (marker == nullptr) continue;
        marker->setName(kMarkerDesignName);
        UEPI::CStopLayerIteratorAccess layers = marker->getStopLayerIterator();
        UEPI::IStopLayer* layer = layers.get() != nullptr ? layers->next() : nullptr;
        if (UEPI::IThreadData* thread = layer != nullptr ? layer->getThreadData() : nullptr) {
            thread->setRed(255);
            thread->setGreen(0);
            thread->setBlue(0);
            thread->setBrand(kMarkerBrand);
            thread->setNumber("1");
        }
        // Ends as the highest index whose arrow was really added, 7 for the initial choice of 5
        // and 7. It stays 0 if there was none, which selects the aligned reference points.
        last = i;
    }
    design_->selectDesign(0);
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    selectReferenceLinkPoint(last);
}

}  // namespace UICEby
