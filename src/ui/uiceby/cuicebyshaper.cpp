/*
 * Places copies of a chosen design along a shape read from an archive and joins them into one
 * design. Start takes the selected design, resets the settings and runs recompute, which loads and
 * scales the shape, measures its path, places the copies and builds them under a working name in
 * the combined design. Later changes of a setting, the shape or the hoop run the same chain
 * without refitting. A drag changes just a screen offset, which drawing shows and apply converts
 * into a move. Apply turns the copies into the result; cancel and discard remove them.
 */
#include "uiceby/cuicebyshaper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "fsai/ifileenumerator.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "seri/ctextfileinput.h"
#include "seri/ifilecontainer.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifstreamedbitmapprovider.h"

namespace UICEby {

namespace {

CUICEbyShaper* gShaper = nullptr;

// Towards zero, saturated to 32 bits; NaN is 0.
int32_t shaperTruncated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t shaperCentreOf(int32_t low, int32_t high) {
    // The span is taken in 64 bits, since it can exceed 32 bits for far-apart ends. From -100 to
    // 51 it is 151, halved to 75, which gives -25.
    return static_cast<int32_t>(int64_t{low} + (int64_t{high} - low) / 2);
}

void shaperTranslate(UEPI::IDesign* design, int32_t dx, int32_t dy) {
    if (design == nullptr || (dx == 0 && dy == 0)) return;
    UEPI::CUepTransform move;
    move.translate(dx, dy);
    design->transform(move);
}

bool isShapingCopy(UEPI::IDesign* design) {
    const char* name = design->getName();
    return name != nullptr && std::string(name) == CUICEbyShaper::kShapingName;
}

// Returns a list of its own, so callers such as apply can remove or join designs while they walk
// it. The pointers carry no reference and must not be used after their design is removed.
std::vector<UEPI::IDesign*> shaperDesignsOf(UEPI::ICombinedDesign* combined) {
    std::vector<UEPI::IDesign*> designs;
    if (combined == nullptr) return designs;
    UEPI::CDesignIteratorAccess iterator = combined->getDesignIterator();
    while (UEPI::IDesign* design = iterator->next()) designs.push_back(design);
    return designs;
}

// The positions of the stitches that are not jumps, in stitch order.
std::vector<std::pair<float, float>> shaperPathOf(UEPI::IDesignElement* element) {
    std::vector<std::pair<float, float>> points;
    if (element == nullptr) return points;
    UEPI::CStitchIteratorAccess stitches = element->getStitchIterator();
    if (stitches.get() == nullptr) return points;
    while (UEPI::IStitchCoord* stitch = stitches->next()) {
        if (!stitch->isNotJump()) continue;
        float x = 0;
        float y = 0;
        stitch->getPosition(&x, &y);
        points.emplace_back(x, y);
    }
    return points;
}

float shaperDistance(const std::pair<float, float>& a, const std::pair<float, float>& b) {
    const float dx = b.first - a.first;
    const float dy = b.second - a.second;
    return std::sqrt(dx * dx + dy * dy);
}

UIF::CUIFDefaultValueModel* shaperValueModel(float value, float defaultValue, float minimum, float maximum) {
    auto* model = new UIF::CUIFDefaultValueModel(value);
    model->setDefaultValue(defaultValue);
    model->setMinimum(minimum);
    model->setMaximum(maximum);
    model->retain();
    return model;
}

void dropShaperModel(UIF::CUIFDefaultValueModel*& model, UIF::CUIFModelCB* observer) {
    if (model == nullptr) return;
    if (observer != nullptr) model->removeObserver(observer);
    model->release();
    model = nullptr;
}

// Truncated toward zero; NaN and values beyond 32 bits are no index (-1).
int32_t shapeIndexOf(float value) {
    // 2147483520 is the largest float below 2^31, so the cast stays in range. 2.9 becomes 2 and
    // -0.5 becomes 0, the first shape.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return -1;
    return static_cast<int32_t>(value);
}

}  // namespace

CUICEbyShaper::CUIModelShapes::CFile::CFile(const std::string& path, const std::string& name)
    : name_(name), path_(path) {}

CUICEbyShaper::CUIModelShapes::CFile::~CFile() {
    if (active_) active_->release();
    if (normal_) normal_->release();
}

// Loads a picture at first use and keeps it with a reference until the destructor. The file name
// is the shape's path cut at its last dot plus the suffix: heart.txt leads to heartpressed.png. A
// path without a dot or a reader that comes back null gives null and is not remembered, so the
// next call tries again.
UIF::CUIFStreamedBitmapProvider* CUICEbyShaper::CUIModelShapes::CFile::picture(UIF::CUIFStreamedBitmapProvider*& held,
                                                                               const char* suffix) {
    if (held) return held;
    const size_t dot = path_.rfind('.');
    if (dot == std::string::npos) return nullptr;
    MMU::CGenericRcPtr<FSAI::IReader> reader =
        SERI::IFileContainer::CFactory::getInstance().open(path_.substr(0, dot) + suffix);
    if (reader.isNull()) return nullptr;
    held = new UIF::CUIFStreamedBitmapProvider();
    held->retain();
    held->setTransparentColor(0xFF, 0xFF, 0xFF);
    held->initFromReader(new UICUtil::CUIBitmapStreamFactory::CStreamReader(reader, "png"));
    return held;
}

UIF::IUIFBitmapProvider* CUICEbyShaper::CUIModelShapes::CFile::bitmap() {
    return isActive() ? picture(active_, "pressed.png") : picture(normal_, "normal.png");
}

CUICEbyShaper::CUIModelShapes::CUIModelShapes(const std::string& archive, const std::string& pattern)
    : archive_(archive), pattern_(pattern) {
    listShapes();
}

CUICEbyShaper::CUIModelShapes::~CUIModelShapes() { clearShapes(); }

void CUICEbyShaper::CUIModelShapes::clearShapes() {
    for (CFile* shape : shapes_) {
        shape->removeObserver(this);
        shape->release();
    }
    shapes_.clear();
    selected_ = -1;
}

void CUICEbyShaper::CUIModelShapes::listShapes() {
    clearShapes();
    UICUtil::CUIModelFileContainer::forEachMember(archive_, pattern_,
                                                  [this](const std::string& path, const std::string& name) {
                                                      auto* shape = new CFile(path, name);
                                                      shape->retain();
                                                      shape->addObserver(this);
                                                      shapes_.push_back(shape);
                                                  });
}

UIF::CUIFPresentationModel* CUICEbyShaper::CUIModelShapes::modelForValue(float value) {
    const int32_t index = shapeIndexOf(value);
    if (index < 0 || static_cast<size_t>(index) >= shapes_.size()) return nullptr;
    return shapes_[static_cast<size_t>(index)];
}

// The index is stored without a look at the list; getCurrentShape does the range check. With three
// shapes, 7 is kept but gives no current shape.
void CUICEbyShaper::CUIModelShapes::setValue(float value) {
    selected_ = shapeIndexOf(value);
    notifyObservers();
}

CUICEbyShaper::CUIModelShapes::CFile* CUICEbyShaper::CUIModelShapes::getCurrentShape() const {
    if (selected_ < 0 || static_cast<size_t>(selected_) >= shapes_.size()) return nullptr;
    return shapes_[static_cast<size_t>(selected_)];
}

// ---- the shaper's presentation objects

CUICEbyShaper::CDrawer::CDrawer(CUICEbyShaper* shaper) : shaper_(shaper) { TQX_CHECK(shaper != nullptr); }

void CUICEbyShaper::CDrawer::drawMissing(peg::PegThing* thing) {
    if (thing != nullptr) shaper_->draw(thing);
}

CUICEbyShaper::CAction::CAction(CUICEbyShaper* shaper, int32_t kind) : shaper_(shaper), kind_(kind) {
    TQX_CHECK(shaper != nullptr);
}

void CUICEbyShaper::CAction::perform(peg::PegThing* /*source*/) { shaper_->perform(kind_); }

CUICEbyShaper::CActionMoveShape::CActionMoveShape(CUICEbyShaper* shaper) : shaper_(shaper) {
    TQX_CHECK(shaper != nullptr);
}

void CUICEbyShaper::CActionMoveShape::perform(peg::PegThing* /*source*/, const UIF::CUIFPosition& position) {
    if (position.pressed) shaper_->moveShape(position.dx, position.dy);
}

CUICEbyShaper::CModelScale::CModelScale(CUICEbyShaper* shaper, int32_t axis) : shaper_(shaper), axis_(axis) {
    TQX_CHECK(shaper != nullptr);
    shaper_->addObserver(this);
}

CUICEbyShaper::CModelScale::~CModelScale() { shaper_->removeObserver(this); }

float CUICEbyShaper::CModelScale::value() { return shaper_->getScale(axis_) * 100; }

void CUICEbyShaper::CModelScale::setValue(float value) { shaper_->setScale(axis_, value / 100); }

// ---- the shaper

CUICEbyShaper::CUICEbyShaper(CUICEbyCombinedDesign* design, CUICEbyControl* control)
    : design_(design), control_(control) {
    TQX_CHECK(gShaper == nullptr);
    TQX_CHECK(design != nullptr);
    TQX_CHECK(control != nullptr);
    gShaper = this;
    design_->retain();
    drawer_ = new CDrawer(this);
    drawer_->retain();
    rotation_ = shaperValueModel(0, 0, 0, 3);
    closed_ = shaperValueModel(0, 0, 0, 1);
    mirrorAlternate_ = shaperValueModel(0, 0, 0, 1);
    copyCount_ = shaperValueModel(1, 1, 1, kMostCopies);
    keepProportions_ = shaperValueModel(1, 0, 0, 1);
    // closed_ is left out here: loadShape sets it in the middle of recompute, and a notification
    // from it would lead back into recompute.
    for (UIF::CUIFDefaultValueModel* model : {rotation_, mirrorAlternate_, copyCount_, keepProportions_})
        model->addObserver(this);
    shapes_ = new CUIModelShapes(kShapeArchive, kShapePattern);
    shapes_->setValue(0);
    shapes_->retain();
    shapes_->addObserver(this);
    if (UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance()) shape_ = engine->createCombinedDesign();
}

CUICEbyShaper::~CUICEbyShaper() {
    dropShaperModel(rotation_, this);
    dropShaperModel(closed_, nullptr);
    dropShaperModel(mirrorAlternate_, this);
    dropShaperModel(copyCount_, this);
    dropShaperModel(keepProportions_, this);
    shapes_->removeObserver(this);
    shapes_->release();
    drawer_->release();
    // hoopModel goes through design_, so the hoop callback has to be removed before the design's
    // reference is released.
    if (CUICEbyModelHoop* hoop = hoopModel()) hoop->removeHoopCB(this);
    design_->release();
    delete shape_;
    placements_.clear();
    if (gShaper == this) gShaper = nullptr;
}

CUICEbyShaper* CUICEbyShaper::getInstance() { return gShaper; }

CUICEbyModelHoop* CUICEbyShaper::hoopModel() const {
    CUICEbyModelHoop* hoop = design_->getHoopModel();
    return hoop != nullptr ? hoop : CUICEbyModelHoop::getInstance();
}

// shaped_ holds no reference, and its design can be removed in the meantime. It is handed out
// while it is the combined design itself or still has an index in it, else null; use this instead
// of shaped_.
UEPI::IDesign* CUICEbyShaper::liveShapedDesign() const {
    if (shaped_ == nullptr) return nullptr;
    if (shaped_ == design_->getCombinedDesign() || design_->getDesignIndex(shaped_) >= 0) return shaped_;
    return nullptr;
}

int32_t CUICEbyShaper::copyCount() const { return shaperTruncated(copyCount_->value()); }

CUICEbyShaper::CAction* CUICEbyShaper::createAction(int32_t kind) { return new CAction(this, kind); }

CUICEbyShaper::CActionMoveShape* CUICEbyShaper::createActionMoveShape() { return new CActionMoveShape(this); }

CUICEbyShaper::CModelScale* CUICEbyShaper::createScaleModel(int32_t axis) { return new CModelScale(this, axis); }

// Runs when an observed setting or the shape selection changes. The fit factor of the last start
// stays, so another shape is scaled by the same factor rather than fitted anew.
void CUICEbyShaper::modelChanged() {
    recompute(false);
    notifyObservers();
}

// The offset counts screen pixels of a mapping fitted to the hoop, so it loses its meaning when
// the hoop changes and goes back to zero.
void CUICEbyShaper::onHoopDataChanged() {
    offsetX_ = offsetY_ = 0;
    recompute(false);
    notifyObservers();
}

void CUICEbyShaper::perform(int32_t kind) {
    CUICEbyModelHoop* hoop = hoopModel();
    switch (kind) {
        case kStart: {
            offsetX_ = offsetY_ = 0;
            shaped_ = nullptr;
            scaleX_ = scaleY_ = 1.0f;
            // The models are unobserved while they are reset; otherwise a setValue could run
            // recompute on half-reset settings. One recompute follows at the end.
            for (UIF::CUIFDefaultValueModel* model : {keepProportions_, rotation_, mirrorAlternate_})
                model->removeObserver(this);
            keepProportions_->setValue(1);
            rotation_->setValue(0);
            mirrorAlternate_->setValue(0);
            for (UIF::CUIFDefaultValueModel* model : {keepProportions_, rotation_, mirrorAlternate_})
                model->addObserver(this);
            if (design_->getDesignCount() > 0) shaped_ = design_->getSelectedDesign();
            updateCopyCountRange();
            if (hoop != nullptr) hoop->addHoopCB(this);
            recompute(true);
            notifyObservers();
            break;
        }
        case kApply:
            if (hoop != nullptr) hoop->removeHoopCB(this);
            apply();
            break;
        case kCancel:
            cancel();
            break;
        case kDiscard:
            if (hoop != nullptr) hoop->removeHoopCB(this);
            design_->removeDesignsNamed(kShapingName);
            break;
        default:
            break;
    }
}

// The first copy becomes the result: it takes in the others, replaces the shaped design, is moved
// and finally selected. With three copies, the second and third are joined into the first.
void CUICEbyShaper::apply() {
    if (copyCount() < 1) return;
    UEPI::IDesign* result = nullptr;
    std::vector<UEPI::IDesign*> copies;
    for (UEPI::IDesign* design : shaperDesignsOf(design_->getCombinedDesign())) {
        if (isShapingCopy(design)) copies.push_back(design);
    }
    // Without a copy there is nothing to put in the shaped design's place: it stays.
    if (copies.empty()) return;
    result = copies.front();
    result->setName("");
    for (size_t i = 1; i < copies.size(); ++i) design_->joinDesigns(result, copies[i], false);
    UEPI::IDesign* shaped = liveShapedDesign();
    if (shaped != nullptr && shaped == design_->getCombinedDesign()) {
        for (UEPI::IDesign* design : shaperDesignsOf(design_->getCombinedDesign())) {
            if (design != result) design_->removeDesign(design);
        }
    } else if (shaped != nullptr) {
        design_->removeDesign(shaped);
    }
    if (offsetX_ != 0 || offsetY_ != 0) {
        // Both the screen origin and the offset are mapped, and the move is their difference, so a
        // shift of the mapping cancels out, including the one draw adds. At 10 design units a
        // pixel, an offset of 5 across becomes 50.
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t x1 = offsetX_;
        int32_t y1 = offsetY_;
        mapping_.toDesign(x0, y0);
        mapping_.toDesign(x1, y1);
        if (CUICEbyCombinedDesign::CTransformedDesign* record = design_->findDesignRecord(result))
            record->apply(4, static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
    } else {
        design_->moveDesignToHoopCenter(result);
    }
    design_->selectDesign(design_->getDesignIndex(result));
}

void CUICEbyShaper::cancel() {
    if (CUICEbyModelHoop* hoop = hoopModel()) hoop->removeHoopCB(this);
    // The copies go first, so that the index selected afterwards fits the remaining designs.
    design_->removeDesignsNamed(kShapingName);
    if (UEPI::IDesign* shaped = liveShapedDesign()) design_->selectDesign(design_->getDesignIndex(shaped));
}

// Adds to the offset in screen pixels, wrapping at 16 bits: 32767 plus 1 becomes -32768. The
// copies are not rebuilt; draw shifts the picture and apply makes the move.
void CUICEbyShaper::moveShape(int32_t dx, int32_t dy) {
    offsetX_ = static_cast<int16_t>(static_cast<uint16_t>(offsetX_ + dx));
    offsetY_ = static_cast<int16_t>(static_cast<uint16_t>(offsetY_ + dy));
    notifyObservers();
}

float CUICEbyShaper::getScale(int32_t axis) const {
    if (axis == 0) return scaleX_;
    if (axis == 1) return scaleY_;
    return 0;
}

void CUICEbyShaper::setScale(int32_t axis, float factor) {
    // A factor the shape cannot be scaled by (none, mirroring, not a number) is not taken.
    if (!(factor > 0) || !std::isfinite(factor) || (axis != 0 && axis != 1)) return;
    const bool together = keepProportions_->value() > 0;
    if (axis == 0) {
        // The other axis changes by the same ratio, computed before its divisor is overwritten
        // below. With scales 1 and 0.5, setting the first to 2 brings the second to 1.
        if (together) scaleY_ *= factor / scaleX_;
        scaleX_ = factor;
    } else {
        if (together) scaleX_ *= factor / scaleY_;
        scaleY_ = factor;
    }
    recompute(false);
    notifyObservers();
}

// Limits the copies by the free stitches, counting 1000 extra for each copy. A design of 4000
// stitches with 50000 free allows 50000 / 5000 = 10, or kMostCopies if that is lower. Without a
// live design, stitches or an engine the range is 0 to 0, and then no copy is built.
void CUICEbyShaper::updateCopyCountRange() {
    UEPI::IDesign* shaped = liveShapedDesign();
    const int32_t stitches = shaped != nullptr ? design_->getStitchCount(shaped) : 0;
    uint32_t largest = 0;
    if (stitches > 0) {
        UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
        const uint32_t free = engine != nullptr ? engine->getFreeStitchCount() : 0;
        largest = std::min<uint32_t>(free / (static_cast<uint32_t>(stitches) + 1000), kMostCopies);
    }
    const float least = largest > 0 ? 1.0f : 0.0f;
    copyCount_->removeObserver(this);
    copyCount_->setMaximum(static_cast<float>(largest));
    copyCount_->setValue(least);
    copyCount_->setMinimum(least);
    copyCount_->setDefaultValue(least);
    copyCount_->addObserver(this);
}

// The order matters: loadShape sets the path and closed_, measure derives the spacing from them,
// placeCopies needs the spacing and buildCopies the placements.
void CUICEbyShaper::recompute(bool fit) {
    loadShape(fit);
    measure();
    placeCopies();
    buildCopies();
}

void CUICEbyShaper::loadShape(bool fit) {
    if (shape_ == nullptr) return;
    // The file is read again each time, so the scales apply to its original size and do not add up
    // from one call to the next.
    shape_->clear();
    CUIModelShapes::CFile* file = shapes_->getCurrentShape();
    if (file == nullptr) return;
    {
        SERI::CTextFileInput input(file->path(), "", 0, false);
        if (!input.isGood()) return;
        shape_->loadAndAddDesign(input, nullptr, 0);
    }
    // Direction and closedness are taken from the unscaled path, so the limit of 50 is in the
    // file's units and does not depend on the scale.
    const std::vector<std::pair<float, float>> points = shaperPathOf(shape_);
    // The first step that moves sideways decides the direction: from x 100 to 80 is -20, so
    // runsRight_ is 0. A purely vertical path leaves the earlier value.
    for (size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].first - points[i - 1].first;
        if (dx != 0) {
            runsRight_ = dx > 0 ? 1 : 0;
            break;
        }
    }
    bool closed = false;
    if (!points.empty()) {
        // A path of one point counts as closed too, its two ends being the same.
        closed = std::fabs(points.back().first - points.front().first) < 50 &&
                 std::fabs(points.back().second - points.front().second) < 50;
    }
    closed_->setValue(closed ? 1.0f : 0.0f);
    CUICEbyModelHoop* hoop = hoopModel();
    if (fit) {
        int32_t width = 1;
        int32_t height = 1;
        if (hoop != nullptr) hoop->getHoopSize(width, height);
        // Four fifths of the hoop, multiplied in 64 bits. For a hoop of 1000 x 2000 that is 800 x
        // 1600; a shape of 1600 x 800 gives the ratios 2 and 0.5, the larger one counts and
        // fitFactor_ becomes 0.5.
        const int32_t usableWidth = static_cast<int32_t>(int64_t{width} * 8 / 10);
        const int32_t usableHeight = static_cast<int32_t>(int64_t{height} * 8 / 10);
        const UEPI::CUepRect extent = shape_->getExtent(true);
        // Without a hoop (1 x 1) nothing is usable: the shape keeps its size.
        fitFactor_ = 1.0f;
        if (usableWidth > 0 && usableHeight > 0) {
            const float across = static_cast<float>(extent.getWidth()) / static_cast<float>(usableWidth);
            const float up = static_cast<float>(extent.getHeight()) / static_cast<float>(usableHeight);
            const float larger = std::max(across, up);
            if (larger > 0 && std::isfinite(larger)) fitFactor_ = 1.0f / larger;
        }
    }
    UEPI::CUepTransform scale;
    scale.scale(static_cast<double>(scaleX_) * fitFactor_, static_cast<double>(scaleY_) * fitFactor_);
    shape_->transform(scale);
    if (hoop != nullptr) {
        const UEPI::CUepRect extent = shape_->getExtent(true);
        int32_t hoopX = 0;
        int32_t hoopY = 0;
        hoop->getHoopCentre(hoopX, hoopY);
        shaperTranslate(shape_, hoopX - shaperCentreOf(extent.xMin, extent.xMax),
                        hoopY - shaperCentreOf(extent.yMin, extent.yMax));
    }
}

// One copy needs no spacing. A closed path has as many gaps as copies, an open one a gap less
// because copies stand on both ends: length 1000 with 5 copies gives 200 closed and 250 open.
void CUICEbyShaper::measure() {
    pathLength_ = 0;
    spacing_ = 0;
    const int32_t count = copyCount();
    if (count < 1) return;
    const std::vector<std::pair<float, float>> points = shaperPathOf(shape_);
    for (size_t i = 1; i < points.size(); ++i) pathLength_ += shaperDistance(points[i - 1], points[i]);
    if (count > 1) spacing_ = pathLength_ / static_cast<float>(closed_->value() > 0 ? count : count - 1);
}

// Adds a placement at the path point with index at. Its angle comes from the chord between the
// points 50 before and 50 after it, which evens out small bends.
void CUICEbyShaper::place(const std::vector<std::pair<float, float>>& points, size_t at) {
    const auto size = static_cast<int64_t>(points.size());
    const bool closed = closed_->value() > 0;
    const auto pointAt = [&](int64_t index) -> std::pair<int32_t, int32_t> {
        if (size == 0) return {0, 0};
        // A closed path wraps round and an open one stops at its ends: with 200 points, index -40
        // becomes 160 or 0. The second modulo is needed because % keeps the sign of a negative
        // index.
        index = closed ? ((index % size) + size) % size : std::clamp<int64_t>(index, 0, size - 1);
        const auto& p = points[static_cast<size_t>(index)];
        return {static_cast<int16_t>(shaperTruncated(p.first)), static_cast<int16_t>(shaperTruncated(p.second))};
    };
    const auto behind = pointAt(static_cast<int64_t>(at) - 50);
    const auto ahead = pointAt(static_cast<int64_t>(at) + 50);
    auto placement = std::make_unique<CPlacement>();
    placement->index = static_cast<int32_t>(placements_.size());
    // The y difference is taken backwards, so the angle has the opposite sign of the path's
    // direction; buildCopies subtracts it from 360 and gets the direction back. From (0, 0) to
    // (100, 100) it is -45, later a turn of 405, the same as 45.
    placement->angle =
        std::atan2(static_cast<double>(behind.second - ahead.second), static_cast<double>(ahead.first - behind.first)) *
        180 / 3.14159265;
    const int32_t rotation = shaperTruncated(rotation_->value());
    if (rotation > 0) placement->angle += rotation * 90.0;
    // A path running left would turn its copies upside down. Its angle of 180 becomes 360 here,
    // and the later turn of 360 - 360 is none.
    if (runsRight_ == 0) placement->angle += 180;
    placement->mirrored = mirrorAlternate_->value() > 0 && placement->index % 2 == 1 ? 1 : 0;
    placement->valid = 1;
    if (at < points.size()) {
        placement->x = shaperTruncated(points[at].first);
        placement->y = shaperTruncated(points[at].second);
    }
    placements_.push_back(std::move(placement));
}

void CUICEbyShaper::placeCopies() {
    placements_.clear();
    const auto count = static_cast<size_t>(std::max(copyCount(), 0));
    if (count < 1) return;
    const std::vector<std::pair<float, float>> points = shaperPathOf(shape_);
    // An empty path: one copy at (0, 0).
    place(points, 0);
    if (points.empty()) return;
    float walked = 0;
    // Copies sit on path points, not between them, at most one for each step. With spacing 100 and
    // points 60 apart, the second step reaches 120, places a copy and carries 20 on, so the
    // overshoot does not add up.
    for (size_t i = 1; i < points.size(); ++i) {
        walked += shaperDistance(points[i - 1], points[i]);
        // The count test also keeps a closed path from getting a last copy on top of the first.
        if (spacing_ > 0 && spacing_ <= walked && placements_.size() < count) {
            place(points, i);
            walked -= spacing_;
        }
    }
    // Rounding or long steps can leave the walk short of the count; one more copy then goes on the
    // last point.
    if (placements_.size() < count) place(points, points.size() - 1);
}

void CUICEbyShaper::buildCopies() {
    UEPI::IDesign* shaped = liveShapedDesign();
    EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance();
    if (shaped == nullptr || exceptions == nullptr || copyCount() <= 0) return;
    design_->removeDesignsNamed(kShapingName);
    UEPI::IDesign* source = shaped;
    const bool whole = shaped == design_->getCombinedDesign();
    // Working copies are part of the combined design, so duplicating that for each placement would
    // take in the copies made before. One duplicate, made in advance, serves as the source and is
    // removed at the end.
    if (whole) source = design_->duplicateDesign(shaped);
    if (source == nullptr) return;
    for (const auto& placement : placements_) {
        // Low memory or a failed duplicate ends the loop; the copies built so far stay.
        if (exceptions->isLowMemory()) break;
        UEPI::IDesign* copy = design_->duplicateDesign(source);
        if (copy == nullptr) break;
        copy->setName(kShapingName);
        const UEPI::CUepRect extent = copy->getExtent(true);
        const int32_t x = placement->x;
        const int32_t y = placement->y;
        // The copy's centre is put on the placement first, so mirroring and turning about that
        // point leave it there. Mirroring comes before the turn, as a later mirroring would
        // reverse the turn.
        shaperTranslate(copy, x - shaperCentreOf(extent.xMin, extent.xMax),
                        y - shaperCentreOf(extent.yMin, extent.yMax));
        if (placement->mirrored != 0) {
            UEPI::CUepTransform mirror;
            mirror.mirror(x, y, true, false);
            copy->transform(mirror);
        }
        UEPI::CUepTransform turn;
        turn.rotate(x, y, 360 - placement->angle);
        copy->transform(turn);
        if (CUICEbyCombinedDesign::CTransformedDesign* record = design_->findDesignRecord(copy)) {
            record->updatePosition();
            record->updateOthers();
        }
    }
    if (whole) design_->removeDesign(source);
}

// ---- the picture

void CUICEbyShaper::drawLayer(peg::PegThing* thing, UEPI::IStopLayer* layer, bool inColour) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr || layer == nullptr) return;
    peg::PegColour colour = peg::rgb(200, 200, 200);
    if (inColour) {
        if (UEPI::IThreadData* thread = layer->getThreadData())
            colour = peg::rgb(thread->getRed(), thread->getGreen(), thread->getBlue());
    }
    const peg::PegColourSet set{colour, colour, peg::kFillNone};
    UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
    if (stitches.get() == nullptr) return;
    bool connected = false;
    int32_t lastX = 0;
    int32_t lastY = 0;
    while (UEPI::IStitchCoord* stitch = stitches->next()) {
        // A skipped jump leaves connected as it was, so the stitches on either side of it are
        // joined by a line.
        if (!stitch->isNotJump()) continue;
        float fx = 0;
        float fy = 0;
        stitch->getPosition(&fx, &fy);
        int32_t x = shaperTruncated(fx);
        int32_t y = shaperTruncated(fy);
        mapping_.toScreen(x, y);
        if (connected) screen->line(thing, lastX, lastY, x, y, set, 1);
        lastX = x;
        lastY = y;
        // After a function stitch the next line is left out; the stitch that follows just gives a
        // new starting point.
        connected = !stitch->isFunction4or5();
    }
}

void CUICEbyShaper::draw(peg::PegThing* thing) {
    TQX_CHECK(thing != nullptr);
    CUICEbyModelHoop* hoop = hoopModel();
    int32_t width = 1;
    int32_t height = 1;
    if (hoop != nullptr) hoop->getHoopSize(width, height);
    const peg::PegRectangle& area = thing->clientRect();
    mapping_.fit(0, height, width, 0, area.left + 2, area.top + 2, area.right - 2, area.bottom - 2, true);
    if (hoop != nullptr) hoop->drawOutline(thing, mapping_, design_->isDesignInsideHoop() ? 3 : 4);
    UEPI::IDesign* shaped = liveShapedDesign();
    const std::vector<UEPI::IDesign*> designs = shaperDesignsOf(design_->getCombinedDesign());
    // The other designs form a grey background. The shaped design is left out, since its copies
    // take its place; when the whole combined design is shaped there is no background.
    if (shaped != design_->getCombinedDesign()) {
        for (UEPI::IDesign* design : designs) {
            if (design == shaped || isShapingCopy(design)) continue;
            UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
            while (UEPI::IStopLayer* layer = layers->next()) drawLayer(thing, layer, false);
        }
    }
    // Shifted after the background is drawn, so the drag moves just the shape and its copies.
    mapping_.setScreenCentreX(mapping_.getScreenCentreX() + offsetX_);
    mapping_.setScreenCentreY(mapping_.getScreenCentreY() + offsetY_);
    if (shape_ != nullptr) {
        UEPI::CStopLayerIteratorAccess layers = shape_->getStopLayerIterator();
        while (UEPI::IStopLayer* layer = layers->next()) drawLayer(thing, layer, true);
    }
    for (UEPI::IDesign* design : designs) {
        if (!isShapingCopy(design)) continue;
        UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
        while (UEPI::IStopLayer* layer = layers->next()) drawLayer(thing, layer, true);
    }
}

}  // namespace UICEby
