/*
 * Tracks two hoops, the one reported as attached and the one selected, along with the hoop
 * position, the sensors and the free arm. A status message enters at handleHoopStatus(), its type
 * number is decoded into index, variant and free arm, and selectHoop() loads the matching hoop
 * data and informs the observers. manualSelection_ protects a selection that differs from the
 * attached hoop until another hoop or variant is reported or detection is started. Size and
 * position methods read the loaded data and fall back to a plain rectangle without it. Coordinates
 * are tenths of a millimetre.
 */
#include "uiceby/cuicebymodelhoop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "uepi/csimplestitchiterator.h"
#include "uiceby/cviewmapping.h"

namespace UICEby {

namespace {

CUICEbyModelHoop* gInstance = nullptr;

struct HoopSize {
    int32_t width;
    int32_t height;
};

// Base hoop ids and default sizes by hoop index, smallest to largest. Index 0
// takes the next id (14) with the free arm; index 3 is the three-position hoop.
constexpr int32_t kBaseHoopIds[] = {13, 5, 15, 6, 4, 10};
// In tenths of a millimetre: {1000, 1300} is 100 mm wide and 130 mm high.
constexpr HoopSize kDefaultSizes[] = {{720, 500}, {1000, 1300}, {1450, 2550}, {1500, 4000}, {2115, 4000}, {2600, 4000}};

struct PathPoint {
    int32_t x;
    int32_t y;
};

// Appends the points from the last one towards target, at most 1 mm apart,
// the last on target; a step shorter than 1 mm keeps target alone.
void appendStepsTo(std::vector<PathPoint>& path, PathPoint from, PathPoint target, bool keepShort) {
    const int64_t dx = int64_t{target.x} - from.x;
    const int64_t dy = int64_t{target.y} - from.y;
    // The longer axis sets the number of steps, rounded down: dx 35, dy 0 gives 3 steps, to 11, 23
    // and 35.
    const int64_t n = std::max(std::llabs(dx), std::llabs(dy)) / 10;
    if (n < 1) {
        if (keepShort) path.push_back(target);
        return;
    }
    for (int64_t k = 1; k <= n; ++k) {
        // Multiplying before dividing keeps rounding errors from adding up and puts step n exactly
        // on target.
        path.push_back({static_cast<int32_t>(from.x + k * dx / n), static_cast<int32_t>(from.y + k * dy / n)});
    }
}

int64_t distance(PathPoint a, PathPoint b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
}

constexpr peg::PegColour kWhite = peg::rgb(255, 255, 255);
constexpr peg::PegColour kBlack = peg::rgb(0, 0, 0);
constexpr peg::PegColour kRed = peg::rgb(255, 0, 0);
constexpr peg::PegColour kLightGrey = 0xC0C0C0;

peg::PegPoint mapped(const CViewMapping& mapping, int32_t x, int32_t y) {
    mapping.toScreen(x, y);
    return peg::PegPoint::of(x, y);
}

void drawLines(peg::PegThing* widget, const CViewMapping& mapping, const HGD::CLineCollection* lines,
               peg::PegColour colour) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    const peg::PegColourSet set{colour, kWhite, peg::kFillNone};
    for (const HGD::CLine* line : lines->getLines()) {
        const peg::PegPoint from = mapped(mapping, line->getStartPoint().getX(), line->getStartPoint().getY());
        const peg::PegPoint to = mapped(mapping, line->getEndPoint().getX(), line->getEndPoint().getY());
        screen->line(widget, from.x, from.y, to.x, to.y, set, 1);
    }
}

// True when a cast to 16 bits keeps the value; 65636, for one, would turn into 100.
bool fitsIn16Bits(int32_t value) {
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

}  // namespace

// The back pointer isn't retained: the hoop retains this model, and a reference in the other
// direction would keep both alive.
CUICEbyModelHoop::CModelFreeArmAttached::CModelFreeArmAttached(CUICEbyModelHoop* hoop) : hoop_(hoop) {
    TQX_CHECK(hoop != nullptr);
}

CUICEbyModelHoop::CModelXSensorDetected::CModelXSensorDetected(CUICEbyModelHoop* hoop) : hoop_(hoop) {
    TQX_CHECK(hoop != nullptr);
}

CUICEbyModelHoop::CModelYSensorDetected::CModelYSensorDetected(CUICEbyModelHoop* hoop) : hoop_(hoop) {
    TQX_CHECK(hoop != nullptr);
}

CUICEbyModelHoop::CModelAttachedHoopDoesMatch::CModelAttachedHoopDoesMatch(CUICEbyModelHoop* hoop, int32_t index1,
                                                                           int32_t index2, int32_t index3,
                                                                           int32_t index4)
    : hoop_(hoop) {
    TQX_CHECK(hoop != nullptr);
    // Indices outside the table are skipped, so unused arguments can carry such a value; repeated
    // ones do no harm.
    for (int32_t index : {index1, index2, index3, index4}) {
        if (index >= 0 && index <= kLargestHoop) matches_[index] = true;
    }
    hoop_->addObserver(this);
}

CUICEbyModelHoop::CModelAttachedHoopDoesMatch::~CModelAttachedHoopDoesMatch() { hoop_->removeObserver(this); }

bool CUICEbyModelHoop::CModelAttachedHoopDoesMatch::isActive() {
    const int32_t index = hoop_->attachedHoopIndex_;
    return index >= 0 && index <= kLargestHoop && matches_[index];
}

CUICEbyModelHoop::CModelAttachedHoopDoesMatch* CUICEbyModelHoop::createModelAttachedHoopDoesMatch(int32_t index1,
                                                                                                  int32_t index2,
                                                                                                  int32_t index3,
                                                                                                  int32_t index4) {
    return new CModelAttachedHoopDoesMatch(this, index1, index2, index3, index4);
}

// One hoop model may exist at a time. Following the presser foot parameter is what brings
// onParameterAnnounced() its calls.
CUICEbyModelHoop::CUICEbyModelHoop(OMThread* thread, UICI::CUIParameters* parameters)
    : UICI::IUIReactiveAndMsgHandler(thread, "CUICEbyModelHoop"), announcements_(parameters, this) {
    TQX_CHECK(gInstance == nullptr);
    announcements_.follow(kPresserFootParameter);
    gInstance = this;
}

CUICEbyModelHoop::~CUICEbyModelHoop() {
    releaseNestedModels();
    // No one may reach a deleted model through the instance.
    if (gInstance == this) gInstance = nullptr;
}

// Takes a reference that terminate() gives back. The nested models exist only from here on, which
// is why the status code tests their pointers.
bool CUICEbyModelHoop::create() {
    retain();
    UIF::exchangeRetained(modelFreeArmAttached_, new CModelFreeArmAttached(this));
    UIF::exchangeRetained(modelXSensorDetected_, new CModelXSensorDetected(this));
    UIF::exchangeRetained(modelYSensorDetected_, new CModelYSensorDetected(this));
    return true;
}

void CUICEbyModelHoop::terminate() {
    // The chart has ended (after the last release): the framework's end of the object.
    if (shouldTerminate()) {
        OMReactive::terminate();
        return;
    }
    release();
}

void CUICEbyModelHoop::destroyIfUnreferenced() {
    releaseNestedModels();
    // Without a thread there is no chart to end.
    if (OMReactive::getThread() != nullptr) UICI::IUIReactive::terminate();
}

void CUICEbyModelHoop::releaseNestedModels() {
    UIF::exchangeRetained(modelFreeArmAttached_, static_cast<CModelFreeArmAttached*>(nullptr));
    UIF::exchangeRetained(modelXSensorDetected_, static_cast<CModelXSensorDetected*>(nullptr));
    UIF::exchangeRetained(modelYSensorDetected_, static_cast<CModelYSensorDetected*>(nullptr));
}

CUICEbyModelHoop* CUICEbyModelHoop::getInstance() { return gInstance; }

void CUICEbyModelHoop::clearInstanceForTest() { gInstance = nullptr; }

// The free arm matters for index 0 alone: 13 becomes 14. An index outside the table gives kNoHoop,
// which callers test before they look up hoop data.
int32_t CUICEbyModelHoop::baseHoopId(int32_t index, bool freeArm) {
    if (index < 0 || index > kLargestHoop) return kNoHoop;
    const int32_t id = kBaseHoopIds[index];
    return index == 0 && freeArm ? id + 1 : id;
}

// Added to the base id: index 1 with variant 2 gives 5 + 200 = 205. Variants 2 and 3 share one
// series, and mapHoopType() turns that series back into 2, never 3.
int32_t CUICEbyModelHoop::variantOffset(int32_t variant) {
    switch (variant) {
        case 1:
            return 100;
        case 2:
        case 3:
            return 200;
        case 4:
            return 300;
        default:
            return 0;
    }
}

void CUICEbyModelHoop::defaultHoopSize(int32_t index, int32_t& width, int32_t& height) {
    if (index == kNoHoop) {
        width = height = 1;
    } else if (index < 0 || index > kLargestHoop) {
        width = height = -1;
    } else {
        width = kDefaultSizes[index].width;
        height = kDefaultSizes[index].height;
    }
}

// Splits the number into a series (hundreds) and a hoop (the rest). 214 gives variant 2, free arm,
// index 0; 304 gives variant 4, index 4. Type 2 is the free arm without a hoop and is caught
// first. An unknown number gives a default HoopType.
CUICEbyModelHoop::HoopType CUICEbyModelHoop::mapHoopType(int32_t hoopType) {
    if (hoopType == 2) return {true, 0, kNoHoop};
    if (hoopType < 0) return {};
    static constexpr int32_t kVariants[] = {0, 1, 2, 4};
    const int32_t hundreds = hoopType / 100;
    if (hundreds > 3) return {};
    const int32_t variant = kVariants[hundreds];
    switch (hoopType % 100) {
        case 13:
            return {false, variant, 0};
        case 14:
            return {true, variant, 0};
        case 5:
            return {false, variant, 1};
        case 15:
            return {false, variant, 2};
        case 7:
        case 9:
        case 11:
            return {false, variant, 3};
        case 4:
            return {false, variant, 4};
        case 10:
            return {false, variant, 5};
        default:
            return {};
    }
}

int32_t CUICEbyModelHoop::footVariant(const std::string& footName) {
    // Five feet name a variant. They follow the feet for which the module
    // reports its hoops in the 100 and 200 series: "43" gives variant 1, "44C"
    // and "45" variant 2, the embroidery foot "93" variant 3 (also +200). "48"
    // takes the single variant-4 place (+300); "43N" is left at variant 0. A
    // hoop status that reports another variant replaces the foot's choice.
    if (footName == "43") return 1;
    if (footName == "44C" || footName == "45") return 2;
    if (footName == "93") return 3;
    if (footName == "48") return 4;
    return 0;
}

// A null value leaves the variant as it was, and one that isn't a string sets it to 0. The
// reselection must be forced: the index stays the same, yet the variant changes the id of the data
// to load. With nothing selected the variant just waits for the next selection.
void CUICEbyModelHoop::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull() || parameter->getId() != kPresserFootParameter) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return;
    hoopVariant_ = value->isString() ? footVariant(value->asString()) : 0;
    selectHoop(selectedHoopIndex_, true);
}

void CUICEbyModelHoop::addHoopCB(IUIEbyHoopCB* observer) {
    if (std::find(hoopCBs_.begin(), hoopCBs_.end(), observer) == hoopCBs_.end()) hoopCBs_.push_back(observer);
}

void CUICEbyModelHoop::removeHoopCB(IUIEbyHoopCB* observer) { std::erase(hoopCBs_, observer); }

// Returns false when nothing is done: the same index without force, or kNoHoop even with force, so
// removing the hoop leaves the last selection in place. A forced call with the same index reloads
// the data and sends kHoopDataChanged without kSelectedHoopChanged.
bool CUICEbyModelHoop::selectHoop(int32_t index, bool force) {
    if (index == selectedHoopIndex_ && !force) return false;
    if (index == kNoHoop) return false;
    if (index != attachedHoopIndex_) manualSelection_ = true;
    const int32_t id = baseHoopId(index, freeArmAttached_);
    // Index 2 with variant 1 loads id 115. This comes before the notifications so that observers
    // read the new data.
    if (id != kNoHoop) hoopData_ = HGD::CHoop::getHoop(id + variantOffset(hoopVariant_));
    if (index != selectedHoopIndex_) {
        selectedHoopIndex_ = index;
        notify(kSelectedHoopChanged);
        if (hasAttachedHoop() && selectedHoopIndex_ != attachedHoopIndex_) moveToDefinedPosition();
    }
    notify(kHoopDataChanged);
    notifyObservers();
    return true;
}

void CUICEbyModelHoop::getHoopSize(int32_t& width, int32_t& height) const {
    if (hoopData_.isNull()) {
        getHoopSizeForIndex(selectedHoopIndex_, width, height);
        return;
    }
    HGD::CPoint* size = hoopData_->getSize();
    width = size->getX();
    height = size->getY();
}

void CUICEbyModelHoop::getAttachedHoopSize(int32_t& width, int32_t& height) const {
    getHoopSizeForIndex(attachedHoopIndex_, width, height);
}

void CUICEbyModelHoop::getHoopSizeForIndex(int32_t index, int32_t& width, int32_t& height) const {
    const int32_t id = baseHoopId(index, freeArmAttached_);
    if (id != kNoHoop) {
        MMU::CRcPtr<HGD::CHoop> hoop = HGD::CHoop::getHoop(id);
        if (!hoop.isNull()) {
            width = hoop->getSize()->getX();
            height = hoop->getSize()->getY();
            return;
        }
    }
    defaultHoopSize(index, width, height);
}

void CUICEbyModelHoop::getHoopCentre(int32_t& x, int32_t& y) const {
    if (hoopData_.isNull()) {
        int32_t width = 0;
        int32_t height = 0;
        getHoopSizeForIndex(selectedHoopIndex_, width, height);
        x = width / 2;
        y = height / 2;
        return;
    }
    HGD::CPoint* centre = hoopData_->getHoopCentre();
    x = centre->getX();
    y = centre->getY();
}

bool CUICEbyModelHoop::isPositionInHoop(int32_t x, int32_t y) const {
    if (!hoopData_.isNull()) {
        // The hoop data holds 16-bit points: a coordinate beyond them would wrap into the hoop.
        if (!fitsIn16Bits(x) || !fitsIn16Bits(y)) return false;
        return hoopData_->isInside(x, y);
    }
    int32_t width = 0;
    int32_t height = 0;
    getHoopSize(width, height);
    // Without data the hoop is a rectangle from 0,0 whose edges count as inside.
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

// Changes the model alone and sends the module nothing. A position outside the selected hoop, or
// the present one, returns false and leaves the old position.
bool CUICEbyModelHoop::setHoopPosition(int32_t x, int32_t y) {
    if (x == hoopPosX_ && y == hoopPosY_) return false;
    if (!isPositionInHoop(x, y)) return false;
    hoopPosX_ = x;
    hoopPosY_ = y;
    notify(kHoopPosChanged);
    return true;
}

// A command goes out just for a new position inside the hoop while the model is active. An
// inactive model still takes the position over, but returns false.
bool CUICEbyModelHoop::moveHoopToPosition(int32_t x, int32_t y) {
    if (!setHoopPosition(x, y) || !isActive()) return false;
    CMsgEBYMoveHoopToPositionSender::send(x, y);
    return true;
}

void CUICEbyModelHoop::savePosition() {
    savedHoopPosX_ = hoopPosX_;
    savedHoopPosY_ = hoopPosY_;
}

// Without moveModule just the stored position changes. With it, the module moves if the stitch
// position condition is fulfilled; otherwise the violation is reported and the position stays.
void CUICEbyModelHoop::returnToSavedPosition(bool moveModule) {
    if (!moveModule) {
        setHoopPosition(savedHoopPosX_, savedHoopPosY_);
    } else if (CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kValidStitchPosItem)) {
        moveHoopToPosition(savedHoopPosX_, savedHoopPosY_);
    } else {
        CMsgCCVConditionItemViolatedSender::send(kValidStitchPosItem);
    }
}

// Builds a closed stitch path 2 mm inside the hoop outline, spaced by length after a short start.
// Without a selected hoop or its data the result has no stitches.
UEPI::CStitchIteratorAccess CUICEbyModelHoop::createOutlineStitches(int32_t length) const {
    auto* stitches = new UEPI::CSimpleStitchIterator();
    UEPI::CStitchIteratorAccess access(stitches);
    if (!hasSelectedHoop() || hoopData_.isNull()) return access;
    int32_t width = 0;
    int32_t height = 0;
    getHoopSize(width, height);
    const int32_t centreX = width / 2;
    const int32_t centreY = height / 2;
    std::vector<PathPoint> moved;
    for (const HGD::CLine* line : hoopData_->getOutline()->getLines()) {
        const HGD::CPoint start = line->getStartPoint();
        // Shifts each corner 20 units towards the centre on both axes: in a hoop of 1000 by 1300,
        // 0,0 becomes 20,20 and 1000,1300 becomes 980,1280.
        moved.push_back({start.getX() < centreX ? start.getX() + 20 : start.getX() - 20,
                         start.getY() > centreY ? start.getY() - 20 : start.getY() + 20});
    }
    if (moved.empty()) return access;
    std::vector<PathPoint> path{moved.front()};
    for (size_t i = 1; i < moved.size(); ++i) appendStepsTo(path, moved[i - 1], moved[i], true);
    // The closing edge skips a short step, because the first point is added again at the end
    // anyway.
    appendStepsTo(path, moved.back(), moved.front(), false);

    std::vector<PathPoint> kept;
    // The sequence opens with points 0, 1, 2, 3 and then 2 again, one step back.
    for (size_t i = 0; i < path.size() && i < 4; ++i) kept.push_back(path[i]);
    if (path.size() > 2) kept.push_back(path[2]);
    // Keeps the next point at least length away from the last one. With points 10 apart and length
    // 30, point 4 is the base and 7, 10, 13 are kept. If nothing further is far enough, the base
    // moves on by one, so the loop ends.
    for (size_t c = 4; c < path.size();) {
        size_t next = c + 1;
        while (next < path.size() && distance(path[next], path[c]) < length) ++next;
        if (next < path.size()) {
            kept.push_back(path[next]);
            c = next;
        } else {
            ++c;
        }
    }
    for (const PathPoint& point : kept)
        stitches->addStitch(static_cast<float>(point.x), static_cast<float>(point.y), 0);
    stitches->addStitch(static_cast<float>(kept.front().x), static_cast<float>(kept.front().y), 0);
    return access;
}

void CUICEbyModelHoop::drawOutline(peg::PegThing* widget, const CViewMapping& mapping, int32_t mode) const {
    TQX_CHECK(widget != nullptr);
    if (!hasSelectedHoop()) return;
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    if (hoopData_.isNull()) {
        int32_t width = 0;
        int32_t height = 0;
        getHoopSize(width, height);
        // Hoop y grows upwards, so height is the top edge on the screen.
        const peg::PegPoint topLeft = mapped(mapping, 0, height);
        const peg::PegPoint bottomRight = mapped(mapping, width, 0);
        screen->rectangle(widget, peg::PegRectangle::of(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y),
                          peg::PegColourSet{kBlack, kWhite, peg::kFillPlain}, 1);
        return;
    }
    const HGD::CLineCollection* outline = hoopData_->getOutline();
    std::vector<peg::PegPoint> points;
    // Start points alone are taken, so the lines have to follow one another round the hoop.
    for (const HGD::CLine* line : outline->getLines()) {
        points.push_back(mapped(mapping, line->getStartPoint().getX(), line->getStartPoint().getY()));
    }
    if (points.size() >= 2 && !(points.front() == points.back())) points.push_back(points.front());
    if (points.empty()) return;
    const peg::PegColour own = static_cast<peg::PegColour>(outline->getColor() & 0xFFFFFF);
    struct Look {
        bool fill;
        peg::PegColour border;
        int32_t width;
    };
    static constexpr Look kLooks[] = {
        {true, kWhite, 0}, {false, 0, 1}, {false, kRed, 3}, {true, 0, 1}, {true, kRed, 3}};
    // A mode outside 0 to 4 is drawn as 0. Modes 0, 3 and 4 are filled; 1 and 3 take the border
    // colour from the outline data, 2 and 4 use a red one.
    const Look look = kLooks[mode >= 0 && mode <= 4 ? mode : 0];
    const peg::PegColour border = (mode == 1 || mode == 3) ? own : look.border;
    screen->polygon(widget, points.data(), static_cast<int32_t>(points.size()),
                    peg::PegColourSet{border, kWhite, look.fill ? peg::kFillPlain : peg::kFillNone}, look.width);
}

void CUICEbyModelHoop::drawCrossHair(peg::PegThing* widget, const CViewMapping& mapping) const {
    TQX_CHECK(widget != nullptr);
    if (hoopData_.isNull()) return;
    const HGD::CLineCollection* cross = hoopData_->getCrossHair();
    drawLines(widget, mapping, cross, static_cast<peg::PegColour>(cross->getColor() & 0xFFFFFF));
}

void CUICEbyModelHoop::drawGrid(peg::PegThing* widget, const CViewMapping& mapping) const {
    TQX_CHECK(widget != nullptr);
    if (hoopData_.isNull()) return;
    for (const HGD::CLineCollection* grid : {hoopData_->getGridVertical(), hoopData_->getGridHorizontal()}) {
        const auto colour = static_cast<peg::PegColour>(grid->getColor() & 0xFFFFFF);
        const int32_t average = (peg::redOf(colour) + peg::greenOf(colour) + peg::blueOf(colour)) / 3;
        // Light colours are replaced by a fixed grey that shows on the white hoop: (200, 200, 200)
        // averages 200 and is replaced, (255, 255, 0) averages 170 and stays.
        drawLines(widget, mapping, grid, average < 192 ? colour : kLightGrey);
    }
}

void CUICEbyModelHoop::drawPositionMarker(peg::PegThing* widget, const CViewMapping& mapping) const {
    TQX_CHECK(widget != nullptr);
    if (!hasSelectedHoop()) return;
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    int32_t x = hoopPosX_;
    int32_t y = hoopPosY_;
    mapping.toScreen(x, y);
    const int32_t s = selectedHoopIndex_ == 3 ? 8 : 10;
    const peg::PegColourSet white{kWhite, kWhite, peg::kFillNone};
    const peg::PegColourSet black{kBlack, kWhite, peg::kFillNone};
    // White lines on both sides of the black ones keep the cross visible on a dark ground; black
    // is drawn last so that white doesn't cut it.
    screen->line(widget, x - 1, y - s, x - 1, y + s, white, 1);
    screen->line(widget, x + 1, y - s, x + 1, y + s, white, 1);
    screen->line(widget, x - s, y - 1, x + s, y - 1, white, 1);
    screen->line(widget, x - s, y + 1, x + s, y + 1, white, 1);
    screen->line(widget, x, y - s, x, y + s, black, 1);
    screen->line(widget, x - s, y, x + s, y, black, 1);
    screen->rectangle(widget, peg::PegRectangle::of(x - s, y - s, x + s, y + s), black, 1);
}

// Clearing the flag first lets the next reported type choose the selection again.
void CUICEbyModelHoop::detectHoop() {
    manualSelection_ = false;
    CMsgEBYDetectHoopSender::send();
}

void CUICEbyModelHoop::moveToDefinedPosition() { CMsgEBYMoveToDefinedPositionSender::send(kDefinedPosition); }

// Status 0 is used for sensors and position only, 1 and 2 for the hoop type as well; other values
// are ignored. The type is evaluated before the position, because setHoopPosition() checks against
// the hoop loaded at that moment. With no hoop attached the position reported with a type is
// dropped.
void CUICEbyModelHoop::handleHoopStatus(const EBYI::CMsgEBYHoopStatus& message) {
    switch (message.getMovingStatus()) {
        case 0:
            notify(kHoopStatusWithoutHoopType);
            takeOverSensors(message);
            setHoopPosition(message.getPosInHoopX(), message.getPosInHoopY());
            return;
        case 1:
        case 2:
            if (message.getMovingStatus() == 2) notify(kHoopMovingNotAllowed);
            notify(kHoopStatusWithHoopType);
            takeOverSensors(message);
            evaluateHoopType(message.getHoopType());
            if (attachedHoopIndex_ != kNoHoop) setHoopPosition(message.getPosInHoopX(), message.getPosInHoopY());
            return;
        default:
            return;
    }
}

// Notifies a sensor's model only when its state differs; the pointers are null before create() and
// after release.
void CUICEbyModelHoop::takeOverSensors(const EBYI::CMsgEBYHoopStatus& message) {
    if (message.getXSensorIsOk() != xSensorOk_) {
        xSensorOk_ = message.getXSensorIsOk();
        if (modelXSensorDetected_) modelXSensorDetected_->notifyObservers();
    }
    if (message.getYSensorIsOk() != ySensorOk_) {
        ySensorOk_ = message.getYSensorIsOk();
        if (modelYSensorDetected_) modelYSensorDetected_->notifyObservers();
    }
}

// Brings attached hoop, variant and free arm up to date and then, unless a choice by hand is
// protected, selects the attached hoop. The flag changed records that the data must be reloaded
// although the index may be the same: going from type 13 to 14 keeps index 0 but needs id 14.
void CUICEbyModelHoop::evaluateHoopType(int32_t hoopType) {
    const HoopType type = mapHoopType(hoopType);
    bool changed = false;
    if (type.freeArm != freeArmAttached_) {
        freeArmAttached_ = type.freeArm;
        if (modelFreeArmAttached_) modelFreeArmAttached_->notifyObservers();
        changed = true;
    }
    // Both notifications go out before attachedHoopIndex_ is updated; observers that need the new
    // index wait for kAttachedHoopChanged.
    if (type.index == kNoHoop) {
        notify(kNoHoopAttached);
    } else {
        if (type.variant != hoopVariant_) {
            manualSelection_ = false;
            hoopVariant_ = type.variant;
            changed = true;
        }
        notify(kHoopAttached);
    }
    if (type.index != attachedHoopIndex_) {
        if (attachedHoopIndex_ == kNoHoop) changed = true;
        // Another hoop on the machine overrides an earlier choice by hand.
        manualSelection_ = false;
        attachedHoopIndex_ = type.index;
        notify(kAttachedHoopChanged);
        notifyObservers();
    }
    if (selectedHoopIndex_ == kNoHoop) manualSelection_ = false;
    if (!manualSelection_) {
        // The bare free arm selects index 0. As that differs from the attached kNoHoop,
        // selectHoop() sets manualSelection_, so further type 2 reports don't select again.
        if (hoopType == 2) {
            selectHoop(0, true);
        } else {
            // After a hoop is taken off this asks for kNoHoop, which selectHoop() refuses, so the
            // last selection remains.
            selectHoop(attachedHoopIndex_, changed);
        }
    }
}

void CUICEbyModelHoop::notify(int32_t kind) {
    for (IUIEbyHoopCB* observer : hoopCBs_) {
        switch (kind) {
            case kHoopAttached:
                observer->onHoopAttached();
                break;
            case kNoHoopAttached:
                observer->onNoHoopAttached();
                break;
            case kHoopStatusWithoutHoopType:
                observer->onHoopStatusWithoutHoopType();
                break;
            case kHoopMovingNotAllowed:
                observer->onHoopMovingNotAllowed();
                break;
            case kHoopStatusWithHoopType:
                observer->onHoopStatusWithHoopType();
                break;
            case kAttachedHoopChanged:
                observer->onAttachedHoopChanged();
                break;
            case kSelectedHoopChanged:
                observer->onSelectedHoopChanged();
                break;
            case kHoopPosChanged:
                observer->onHoopPosChanged();
                break;
            case kHoopDataChanged:
                observer->onHoopDataChanged();
                break;
            default:
                TQX_FATAL();
        }
    }
}

}  // namespace UICEby
