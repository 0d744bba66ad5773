/*
 * Turns the stitches of one pattern into a list of absolute points and draws that list as lines,
 * icon, needle marker and insertion mark. An update merges the segments received, and every
 * extent, position or drawing afterwards rebuilds the points from them, so no point list is stored
 * with the pattern. Drawing runs either from the settings of a view or from the style bits of a
 * widget; both paths share the same walk over the points and the same needle lookup. Which
 * pattern, segment, repetition and stitch are current is read from the owning combination each
 * time, so the owner must outlive the pattern. A kept copy of earlier segments is the reference
 * against which balance changes are drawn.
 */
#include "uicsew/cuicsewstitchsnapshotpattern.h"

#include <algorithm>
#include <climits>

#include "fatal/assertionfailed.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/uicsewparameters.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICSew {

namespace {

using Points = std::vector<CUICSewStitchSnapshotPattern::CStitchPoint>;

// The points of one use in the storage the use before left: every draw and extent builds the points
// again, and a new vector of their size is a zeroed block of the heap each time. A use while another
// holds the storage gets a vector of its own; the larger one is kept.
struct KeptPoints {
    // Swapping empties the spare, so a nested use, such as findNeedle called from drawInView,
    // starts with a vector without storage instead of overwriting the points its caller is still
    // reading.
    KeptPoints() { points.swap(spare()); }
    ~KeptPoints() {
        // clear() keeps the capacity, and that capacity is what is handed back. Whichever block is
        // smaller stays in points and is freed with this object.
        points.clear();
        if (points.capacity() > spare().capacity()) points.swap(spare());
    }
    KeptPoints(const KeptPoints&) = delete;
    KeptPoints& operator=(const KeptPoints&) = delete;

    Points points;

private:
    static Points& spare() {
        // One spare per thread, so drawing on two threads needs no lock around it.
        thread_local Points kept;
        return kept;
    }
};

constexpr int32_t kNeedleWidthRange = 330;
constexpr int32_t kDottedLineType = 44;
constexpr uint32_t kDottedLinePattern = 0x11111111;
constexpr uint32_t kOutOfRangeColour = 0xBF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMarkerGreen = 0x00DD00;
constexpr uint32_t kSegmentChosen = 0x0000BB;
constexpr uint32_t kSegmentMarkerFill = 0x00FF00;
constexpr uint32_t kPenetrationCross = (180u << 24) | 0x000000;
// Bits of the widget's style word, which can be combined. In draw, kStyleNoSegment stops
// everything else; in drawStitches and drawSegment, kStyleInsertionMark takes precedence over the
// needle marker that kStyleNeedle asks for.
constexpr uint16_t kStyleItem = 0x0001;
constexpr uint16_t kStyleIconOnStitches = 0x0004;
constexpr uint16_t kStyleCurrentSegment = 0x0010;
constexpr uint16_t kStyleEmphasise = 0x0020;
constexpr uint16_t kStyleInsertionMark = 0x0100;
constexpr uint16_t kStyleNeedle = 0x0400;
constexpr uint16_t kStyleBalance = 0x0800;
constexpr uint16_t kStyleNoSegment = 0x4000;
constexpr uint16_t kStatusShowsIcon = 0x0100;

// The two marker bitmaps: one for the view path, one for the style path.
UIF::CUIFLoadableBitmapProvider* gViewMarker = nullptr;
UIF::CUIFLoadableBitmapProvider* gStyleMarker = nullptr;

// Takes the global pointer by reference so that the first call can fill it in. The reference
// retained here is held until releaseMarkers gives it back and nulls the pointer, after which the
// next call builds a new provider.
const peg::PegBitmap* markerBitmap(UIF::CUIFLoadableBitmapProvider*& provider) {
    if (provider == nullptr) {
        provider = new UIF::CUIFLoadableBitmapProvider("sew_penetration_marker", nullptr);
        provider->retain();
    }
    provider->setTransparentColor(255, 255, 255);
    return provider->pegBitmap();
}

peg::PegColourSet lineColour(uint32_t colour) { return {colour, colour, peg::kFillNone}; }

void line(peg::PegThing* widget, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, int32_t width) {
    UIF::screenDrawLine(widget, x0, y0, x1, y1, lineColour(colour), static_cast<int16_t>(width));
}

// The square reaches half pixels to each side of the centre: half 3 at x 100 runs from 97 to 103.
void box(peg::PegThing* widget, int32_t x, int32_t y, int32_t half, uint32_t outline, uint32_t fill, int32_t width) {
    if (peg::PegScreen* screen = peg::getPegScreen())
        screen->rectangle(widget, peg::PegRectangle::of(x - half, y - half, x + half, y + half),
                          {outline, fill, peg::kFillPlain}, width);
}

// Centres the bitmap on the point; an odd size rounds down, so a width of 9 starts 4 pixels to the
// left. The bitmap is dereferenced unchecked, so callers must test for null first.
void bitmapAt(peg::PegThing* widget, const peg::PegBitmap* bitmap, int32_t x, int32_t y) {
    UIF::screenDrawBitmap(widget, peg::PegPoint::of(x - bitmap->width / 2, y - bitmap->height / 2).packed(), bitmap,
                          false);
}

bool inside(const peg::PegRectangle& r, int32_t x, int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The screen offsets of the needles across the needle bar; one needle at 0 without a range.
std::vector<int32_t> needleOffsets(const CUICSewStitchSnapshot::CMapping& mapping) {
    // The range holds pairs of limits, and each pair gives one needle at its middle, scaled by
    // 1000 to the units of the points: -1.5 and 0.5 give -500. Subtracting the mapped zero removes
    // the mapping's shift and leaves a pure screen distance. A last value without a partner is
    // ignored.
    std::vector<double> range;
    std::vector<int32_t> offsets;
    if (currentDoubleVector(kNeedleWidthRange, range)) {
        int32_t zeroX = 0;
        int32_t zeroY = 0;
        mapping.mapToScreen(zeroX, zeroY);
        for (size_t i = 0; i + 1 < range.size(); i += 2) {
            int32_t x = static_cast<int32_t>((range[i] + range[i + 1]) * 1000 / 2);
            int32_t y = 0;
            mapping.mapToScreen(x, y);
            offsets.push_back(x - zeroX);
        }
    }
    // Callers draw once per offset, so an empty list would make the pattern vanish; the single 0
    // draws it once in place.
    if (offsets.empty()) offsets.push_back(0);
    return offsets;
}

// The element pointer's pattern, segment and stitch replace the current ones where not negative.
void pointerIndex(int32_t& pattern, int32_t& segment, int32_t& stitch) {
    // A pointer with fewer than three entries changes nothing. With {-1, 2, 5} the pattern stays
    // as passed in, the segment becomes 2 and the stitch 5.
    std::vector<int32_t> pointer;
    if (!currentLongVector(CUICSewStitchView::kSewElementPointerIndex, pointer) || pointer.size() <= 2) return;
    if (pointer[0] >= 0) pattern = pointer[0];
    if (pointer[1] >= 0) segment = pointer[1];
    if (pointer[2] >= 0) stitch = pointer[2];
}

// The first point of the segment and repetition whose count reaches the stitch number.
const CUICSewStitchSnapshotPattern::CStitchPoint* needlePoint(const Points& points, int32_t segment, int32_t repetition,
                                                              int32_t stitch) {
    // Skip points are counted too, so the number indexes all stitches of that repetition. A stitch
    // of 0 or less gives the first point, and a number past the end gives null. The result points
    // into the vector and is valid only while that is left unchanged.
    int32_t count = 0;
    for (const auto& p : points) {
        if (p.segment != segment || p.repetition != repetition) continue;
        if (count >= stitch) return &p;
        ++count;
    }
    return nullptr;
}

// A line of the walk: mapped ends, whether one end is out of range, the end point.
struct Line {
    int32_t x0, y0, x1, y1;
    bool outOfRange;
    const CUICSewStitchSnapshotPattern::CStitchPoint* end;
};

// Walks the non-skip points and hands on every line with an end inside the client rectangle;
// lines whose ends coincide are handed on only when asked.
template <class Draw>
void walkLines(const Points& points, const CUICSewStitchSnapshot::CMapping& mapping, const peg::PegRectangle& client,
               bool keepEmpty, Draw&& draw) {
    // The first non-skip point only sets the start. A skip point does not break the line: with A,
    // a skip B and C, one line runs from A to C and its end is C. Callers choose the colour by
    // that end point, so the line leading into a segment counts as part of it.
    bool started = false;
    int32_t sx = 0;
    int32_t sy = 0;
    bool startInRange = true;
    for (const auto& p : points) {
        if (p.skip) continue;
        int32_t x = p.x;
        int32_t y = p.y;
        mapping.mapToScreen(x, y);
        // The coincidence test is on mapped pixels, so stitches that are apart in the pattern can
        // still fall together at a small scale and be dropped.
        if (started && (inside(client, sx, sy) || inside(client, x, y)) && (keepEmpty || sx != x || sy != y))
            draw(Line{sx, sy, x, y, !startInRange || !p.inRange, &p});
        // The start moves on even when the line was not handed on; otherwise the next line would
        // begin at an older point.
        started = true;
        sx = x;
        sy = y;
        startInRange = p.inRange;
    }
}

void penetrationCross(peg::PegThing* widget, int32_t x, int32_t y, int32_t width) {
    line(widget, x - 1, y, x + 1, y, kPenetrationCross, width);
    line(widget, x, y - 1, x, y + 1, kPenetrationCross, width);
}

// Dashes along a row from `from` while below `to`.
void dashes(peg::PegThing* widget, bool vertical, int32_t at, int32_t from, int32_t to, int32_t step, int32_t length,
            int32_t width, uint32_t colour) {
    // The limit applies to where a dash starts, not where it ends. From 5 to 14 with step 4 and
    // length 2, the dashes cover 5-6, 9-10 and 13-14.
    for (int32_t v = from; v < to; v += step) {
        if (vertical)
            line(widget, at, v, at, v + length - 1, colour, width);
        else
            line(widget, v, at, v + length - 1, at, colour, width);
    }
}

// The red start cross of a sideway-motion pattern.
void sidewayCross(peg::PegThing* widget, const Points& points, const CUICSewStitchSnapshot::CMapping& mapping) {
    // Only the first non-skip point counts: if it lies outside the client rectangle no cross is
    // drawn, and later points are not tried.
    for (const auto& p : points) {
        if (p.skip) continue;
        int32_t x = p.x;
        int32_t y = p.y;
        mapping.mapToScreen(x, y);
        if (inside(widget->clientRect(), x, y)) {
            line(widget, x - 10, y, x + 10, y, kOutOfRangeColour, 2);
            line(widget, x, y - 10, x, y + 10, kOutOfRangeColour, 2);
        }
        return;
    }
}

bool isSelfNamed(peg::PegThing* widget) {
    auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget);
    const char* name = uifWidget != nullptr ? uifWidget->styleName() : nullptr;
    return name != nullptr && std::string(name) == "self";
}

const char* widgetName(peg::PegThing* widget) {
    auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget);
    return uifWidget != nullptr ? uifWidget->styleName() : nullptr;
}

// Missing parameters, a missing value and a value that is neither boolean nor numeric all read as
// false; any number other than 0 reads as true. The value is fetched after parameterHasValue has
// confirmed it, because the result is dereferenced without a test.
bool variableIsTrue(const PARI::CReadParamSet* parameters, int32_t id) {
    if (parameters == nullptr) return false;
    const MMU::CRcPtrConst<PARI::CParameter> parameter = parameters->getParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value->isBool() ? value->asBool() : value->isNumeric() && value->asFloat() != 0;
}

}  // namespace

// ------------------------------------------------------------------ segment items

CUICSewStitchSnapshotPattern::CSegmentPresentationModel::CSegmentPresentationModel(
    CUICSewStitchSnapshotPattern* snapshot, int32_t segment)
    : segment_(segment), drawer_(new CDrawer(this)), snapshot_(snapshot) {
    // The model keeps a plain pointer to the pattern and must not be drawn after the pattern is
    // gone. Its drawer is retained here and released in the destructor.
    TQX_CHECK(snapshot != nullptr);
    drawer_->retain();
}

CUICSewStitchSnapshotPattern::CSegmentPresentationModel::~CSegmentPresentationModel() { drawer_->release(); }

void CUICSewStitchSnapshotPattern::CSegmentPresentationModel::CDrawer::drawMissing(peg::PegThing* widget) {
    if ((widget->style() & kStyleNoSegment) == 0) model_->draw(widget);
}

void CUICSewStitchSnapshotPattern::CSegmentPresentationModel::draw(peg::PegThing* widget) {
    if ((widget->style() & kStyleNoSegment) != 0) return;
    // The segment has to be written into the view before each draw, since drawInView reads
    // highlightSegment from there and models of other segments can use the same view.
    if (CUICSewStitchView* view = CUICSewStitchView::find(widgetName(widget))) {
        view->highlightSegment = segment_;
        snapshot_->drawWithView(widget, view);
        return;
    }
    const bool balance = (widget->style() & kStyleBalance) != 0;
    // getExtent only widens the limits it is given, so they start inverted and the first point
    // replaces them. If they are still inverted afterwards there were no points, and the extent
    // collapses to the origin so that fit does not get the extreme values.
    int32_t minX = INT32_MAX;
    int32_t maxX = INT32_MIN;
    int32_t minY = INT32_MAX;
    int32_t maxY = INT32_MIN;
    snapshot_->getExtent(minX, maxX, minY, maxY, balance, true);
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    const int32_t margin = (widget->style() & kStyleNeedle) != 0 ? 3 : 2;
    const peg::PegRectangle client = widget->clientRect();
    CMapping mapping;
    mapping.fit(minX, minY, maxX, maxY, client.left + margin, client.top + margin, client.right - margin,
                client.bottom - margin, true);
    snapshot_->drawSegment(segment_, mapping, widget);
}

// ------------------------------------------------------------------ snapshot

CUICSewStitchSnapshotPattern::CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* owner,
                                                           const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern)
    : owner_(owner) {
    // update reads the pattern at once, so a new object already has its segments and its reference
    // copy for balance.
    TQX_CHECK(owner != nullptr);
    update(pattern);
}

CUICSewStitchSnapshotPattern::~CUICSewStitchSnapshotPattern() {
    segments_.clear();
    recentBalancedSegments_.clear();
}

// Nulling the pointers makes a second call harmless and lets a later draw create the providers
// again.
void CUICSewStitchSnapshotPattern::releaseMarkers() {
    for (UIF::CUIFLoadableBitmapProvider** marker : {&gViewMarker, &gStyleMarker}) {
        if (*marker != nullptr) (*marker)->release();
        *marker = nullptr;
    }
}

// Merges rather than replaces: a segment with a known key takes the place of the old one, so the
// order of the list is kept, a new key goes to the end, and segments not in the new data stay.
void CUICSewStitchSnapshotPattern::update(const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern) {
    TQX_CHECK(!!pattern);
    patternIndex_ = pattern->getKey();
    repeatCount_ = pattern->getValue();
    hasSidewayMotion_ = false;
    // Sideway motion overrides the repeat count read above, so this test has to come after that
    // assignment.
    if (variableIsTrue(pattern->getParameters(), kSewPatternHasSidewayMotion)) {
        hasSidewayMotion_ = true;
        repeatCount_ = 1;
        canRotate_ = false;
    }
    showPenetrationPoints_ = variableIsTrue(pattern->getParameters(), kSewPatternShowPenetrationPoint);
    patternType_ = pattern->getLongParameterOrDefault();
    MSBI::CSewPatternStitches::SegmentIterator it = pattern->getSegmentIterator();
    MMU::CRcPtr<MSBI::CSewSegmentStitches> segment;
    while (pattern->getNextSegment(it, segment)) {
        // Keys are compared by their low 16 bits, so keys that differ only above those bits count
        // as the same segment.
        auto known = std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) {
            return static_cast<uint16_t>(s->getKey()) == static_cast<uint16_t>(segment->getKey());
        });
        if (known != segments_.end())
            *known = segment;
        else
            segments_.push_back(segment);
    }
    // The first update fills the reference; later ones leave it alone, so balance changes add up
    // against the same stitches until keepRecentBalancedSegments is called.
    if (recentBalancedSegments_.empty()) keepRecentBalancedSegments(true);
    refresh();
}

// Copies the pointers, not the stitches. That is enough because update puts a new pointer into
// segments_ and the copy goes on holding the earlier segment. With false the reference is emptied,
// balance drawing falls back to the plain points, and the next update takes a new reference.
void CUICSewStitchSnapshotPattern::keepRecentBalancedSegments(bool copy) {
    recentBalancedSegments_.clear();
    if (copy) recentBalancedSegments_ = segments_;
}

// A repeat count of 0 or less gives no number to draw, so a fixed number of repetitions stands in
// for it.
int32_t CUICSewStitchSnapshotPattern::repetitionsToDraw() const {
    if (repeatCount_ > 0) return repeatCount_;
    return CUICSewDisplaySettings::productSwitch() ? 50 : 10;
}

void CUICSewStitchSnapshotPattern::buildPoints(bool balance, bool single, Points& points) const {
    buildPointsFrom(balance, single, startX_, startY_, points);
}

void CUICSewStitchSnapshotPattern::buildPointsFrom(bool balance, bool single, int32_t x, int32_t y,
                                                   Points& points) const {
    // clear() and reserve() leave storage that is already large enough in place, which is what
    // makes reusing it through KeptPoints worthwhile.
    points.clear();
    points.reserve(300);
    const int32_t repetitions = single ? 1 : repetitionsToDraw();
    // Numbers the segments by position and is not reset between passes: with 3 segments, the first
    // segment of the second pass is 3. A comparison with the current segment therefore matches in
    // the first pass only. segmentRepetitionLimit looks the same number up as a key, so keys are
    // expected to equal positions.
    int32_t counter = 0;
    if (balance && !recentBalancedSegments_.empty()) {
        // Segments are paired by position and stitches by order; whatever one side has beyond the
        // other is left out.
        const size_t pairs = std::min(segments_.size(), recentBalancedSegments_.size());
        for (int32_t pass = 0; pass < repetitions; ++pass) {
            for (size_t s = 0; s < pairs; ++s) {
                const MSBI::CSewSegmentStitches& current = *segments_[s];
                const MSBI::CSewSegmentStitches& reference = *recentBalancedSegments_[s];
                for (int32_t j = 0; j < current.getValue(); ++j) {
                    MSBI::CSewSegmentStitches::StitchIterator pi = current.getStitchIterator();
                    MSBI::CSewSegmentStitches::StitchIterator qi = reference.getStitchIterator();
                    int32_t k = 0;
                    const MSBI::CSewStitch* p = nullptr;
                    const MSBI::CSewStitch* q = nullptr;
                    while ((p = current.getNextStitch(pi)) != nullptr && (q = reference.getNextStitch(qi)) != nullptr) {
                        const auto balanceX =
                            static_cast<int32_t>(p->getXBalance()) - static_cast<int32_t>(q->getXBalance());
                        const auto balanceY =
                            static_cast<int32_t>(p->getYBalance()) - static_cast<int32_t>(q->getYBalance());
                        // Takes off the change in balance since the reference: a relative x of 500
                        // with balance 30 now and 10 in the reference moves by 500 - 20 = 480. A
                        // stitch without vertical movement keeps y, whatever its balance.
                        x += p->getRelX() - balanceX;
                        if (p->getRelY() != 0) y += p->getRelY() - balanceY;
                        // The first stitch of each repetition is kept even if it is marked as a
                        // skip, so each repetition has a point to draw to. Balance points all
                        // count as in range, which keeps the out-of-range colour out of this
                        // branch.
                        points.push_back({counter, j, p->isSkip() && k > 0, true, x, y});
                        ++k;
                    }
                }
                ++counter;
            }
        }
        return;
    }
    for (int32_t pass = 0; pass < repetitions; ++pass) {
        for (const auto& segment : segments_) {
            for (int32_t r = 0; r < segment->getValue(); ++r) {
                MSBI::CSewSegmentStitches::StitchIterator it = segment->getStitchIterator();
                int32_t n = 0;
                while (const MSBI::CSewStitch* stitch = segment->getNextStitch(it)) {
                    x += stitch->getRelX();
                    y += stitch->getRelY();
                    points.push_back({counter, r, stitch->isSkip() && n > 0, stitch->isInRangeX(), x, y});
                    ++n;
                }
            }
            ++counter;
        }
    }
    // The added points are marked as skip, so no line is drawn to them, yet getExtent counts them
    // and so reserves room around the icon. With a spacing of 5 they lie 2500 to either side and
    // 5000 further along y. The order matters: the last one is what endPosition returns.
    const int32_t spacing = CUICSewDisplaySettings::iconPatternSpacing();
    if (isIconKind(patternType_) && CUICSewDisplaySettings::productSwitch() && spacing > 0) {
        const int32_t d = spacing * 1000;
        points.push_back({0, 0, true, true, x + d / 2, y});
        points.push_back({0, 0, true, true, x - d / 2, y});
        points.push_back({0, 0, true, true, x, y + d});
    }
}

// x and y are the start on entry and the end on return, in pattern units. All repetitions are
// walked, and without points both stay as they were, so calls can be chained from pattern to
// pattern.
void CUICSewStitchSnapshotPattern::endPosition(int32_t& x, int32_t& y) {
    KeptPoints kept;
    Points& all = kept.points;
    buildPointsFrom(false, false, x, y, all);
    if (all.empty()) return;
    x = all.back().x;
    y = all.back().y;
}

int32_t CUICSewStitchSnapshotPattern::segmentRepetitionLimit(int32_t segment) const {
    for (const auto& s : segments_)
        if (s->getKey() == segment) return s->getValue() - 1;
    return 0;
}

// Repetitions count from 0. If the owner stands at repetition 7 and this segment has only 3, the
// result is 2, so a lookup still finds points.
int32_t CUICSewStitchSnapshotPattern::repetitionUsed(int32_t segment) const {
    return std::min(owner_->elementRepetition(), segmentRepetitionLimit(segment));
}

void CUICSewStitchSnapshotPattern::getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool balance,
                                             bool single) {
    KeptPoints kept;
    Points& all = kept.points;
    buildPoints(balance, single, all);
    // Skip points count as well. The limits are only widened, so the caller must set their start
    // values, and several patterns can be gathered into one extent.
    for (const CStitchPoint& p : all) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
}

void CUICSewStitchSnapshotPattern::getStitchPosition(int32_t, int32_t segment, int32_t stitch, int32_t& x, int32_t& y) {
    // The position is in pattern units, not mapped to the screen. A stitch of -1 means the first
    // point of the repetition; a number that matches no point leaves 0, 0, which cannot be told
    // apart from a real point at the origin.
    x = 0;
    y = 0;
    KeptPoints kept;
    Points& all = kept.points;
    buildPoints(false, true, all);
    const int32_t repetition = repetitionUsed(segment);
    int32_t count = 0;
    for (const CStitchPoint& p : all) {
        if (p.segment != segment || p.repetition != repetition) continue;
        if (stitch == -1 || count == stitch) {
            x = p.x;
            y = p.y;
            return;
        }
        ++count;
    }
}

bool CUICSewStitchSnapshotPattern::isCurrentPattern() const {
    return static_cast<int32_t>(owner_->value()) == patternIndex_;
}

// ------------------------------------------------------------------ value model

bool CUICSewStitchSnapshotPattern::isActive() {
    // A selection of -1 becomes 65535 here, which matches no ordinary pattern index.
    return static_cast<uint16_t>(owner_->selection()) == patternIndex_ || owner_->isAllPatternsSelected();
}

float CUICSewStitchSnapshotPattern::value() { return static_cast<float>(owner_->elementSegment()); }

void CUICSewStitchSnapshotPattern::setValue(float value) {
    // Nothing is stored here: the segment goes out as a parameter, and value() changes only once
    // the owner's current segment does.
    sendLong(SnapshotParameter::kSewElementSegmentIndex, static_cast<int32_t>(value));
}

UIF::CUIFPresentationModel* CUICSewStitchSnapshotPattern::modelForValue(float value) {
    return new CSegmentPresentationModel(this, static_cast<int32_t>(value));
}

// ------------------------------------------------------------------ drawing

const peg::PegBitmap* CUICSewStitchSnapshotPattern::typeIcon() const {
    UIF::IUIFBitmapProvider* provider = patternTypeIcons().findIcon(patternType_);
    return provider != nullptr ? provider->pegBitmap() : nullptr;
}

void CUICSewStitchSnapshotPattern::drawIconOnStitches(peg::PegThing* widget, const CMapping& mapping,
                                                      const peg::PegBitmap* bitmap) {
    // One repetition is enough to place the icon. Both corners are mapped before the middle is
    // taken, so the result holds even if the mapping flips or swaps the axes.
    int32_t minX = INT32_MAX;
    int32_t maxX = INT32_MIN;
    int32_t minY = INT32_MAX;
    int32_t maxY = INT32_MIN;
    getExtent(minX, maxX, minY, maxY, false, true);
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    mapping.mapToScreen(minX, minY);
    mapping.mapToScreen(maxX, maxY);
    bitmapAt(widget, bitmap, (minX + maxX) / 2, (minY + maxY) / 2);
}

void CUICSewStitchSnapshotPattern::drawDottedLine(peg::PegThing* widget, const CMapping& mapping,
                                                  const std::vector<CStitchPoint>& points, int32_t current,
                                                  uint32_t colour) const {
    if (patternType_ != kDottedLineType || points.size() < 2) return;
    // Drawn next to the current pattern, or when this is the last one. Pattern 3 gets its line
    // while the current one is 2 or 4, or for any current pattern if the owner's maximum is 3.
    if (current != patternIndex_ + 1 && current != patternIndex_ - 1 &&
        patternIndex_ != static_cast<int32_t>(owner_->maximum()))
        return;
    int32_t x0 = points.front().x;
    int32_t y0 = points.front().y;
    int32_t x1 = points.back().x;
    int32_t y1 = points.back().y;
    mapping.mapToScreen(x0, y0);
    mapping.mapToScreen(x1, y1);
    if (peg::PegScreen* screen = peg::getPegScreen())
        screen->patternLine(widget, x0, y0, x1, y1, lineColour(colour), 1, kDottedLinePattern);
}

// False means the needle is in another pattern. True with visible unset means it is in this one,
// but its point is missing or outside the widget, so x and y may be used only after testing
// visible; the sideway cross needs just the true.
bool CUICSewStitchSnapshotPattern::findNeedle(peg::PegThing* widget, const CMapping& mapping, bool balance,
                                              CNeedle& at) const {
    int32_t pattern = static_cast<int32_t>(owner_->value());
    at.segment = owner_->elementSegment();
    at.stitch = owner_->elementStitch();
    pointerIndex(pattern, at.segment, at.stitch);
    if (pattern != patternIndex_) return false;
    KeptPoints kept;
    Points& points = kept.points;
    buildPoints(balance, true, points);
    at.visible = false;
    if (const CStitchPoint* p = needlePoint(points, at.segment, repetitionUsed(at.segment), at.stitch)) {
        at.x = p->x;
        at.y = p->y;
        mapping.mapToScreen(at.x, at.y);
        at.visible = inside(widget->clientRect(), at.x, at.y);
    }
    return true;
}

void CUICSewStitchSnapshotPattern::drawInView(peg::PegThing* widget, CUICSewStitchView* view) {
    const CMapping& mapping = view->mapping;
    const peg::PegRectangle client = widget->clientRect();
    const bool balance = view->balance;
    const bool single = view->patternRepetitions == 1;
    bool multiMove = false;
    if (view->multiPatternMoveAware) currentBool(SnapshotParameter::kSewMultiPatternMove, multiMove);
    const int32_t current = static_cast<int32_t>(owner_->value());
    const bool isCurrent = current == patternIndex_;
    const bool icon = isIconKind(patternType_);

    // Mode 1 shows the icon for every icon pattern, mode 2 only for the current one. The pointer
    // can still be null when the type has no icon.
    const peg::PegBitmap* iconBitmap =
        icon && (view->iconMode == 1 || (view->iconMode == 2 && isCurrent)) ? typeIcon() : nullptr;
    if (iconBitmap != nullptr) drawIconOnStitches(widget, mapping, iconBitmap);
    const bool iconDrawn = iconBitmap != nullptr;

    // Taken after the icon is drawn, because getExtent uses the same storage and would otherwise
    // have to allocate its own.
    KeptPoints kept;
    Points& points = kept.points;
    buildPoints(balance, single, points);
    const std::vector<int32_t> offsets = needleOffsets(mapping);
    // Icon patterns get no stitch lines even when no icon was drawn; the dotted line and the
    // needle marker below can still appear for them.
    if (!iconDrawn && !icon) {
        // During a multi-pattern move all patterns after the current one are highlighted as well:
        // with 1 current, patterns 2 and 3 follow it.
        const bool wholePattern =
            isCurrent || owner_->isAllPatternsSelected() || (multiMove && current < patternIndex_);
        const uint32_t stitch = view->stitchColor.packed();
        const uint32_t highlight = view->highlightColor.packed();
        walkLines(points, mapping, client, false, [&](const Line& l) {
            uint32_t colour = stitch;
            int32_t width = view->lineWidth;
            if ((view->highlightMode == 1 && wholePattern) ||
                (view->highlightMode == 3 && l.end->segment == view->highlightSegment)) {
                colour = highlight;
                width = view->highlightWidth;
            }
            // Tested after the highlight so that an out-of-range line keeps its warning colour in
            // a highlighted pattern too.
            if (l.outOfRange && !balance) {
                colour = kOutOfRangeColour;
                width = 2;
            }
            for (int32_t offset : offsets) {
                line(widget, l.x0 - offset, l.y0, l.x1 - offset, l.y1, colour, width);
                if (showPenetrationPoints_) penetrationCross(widget, l.x0 - offset, l.y0, width);
            }
        });
    }
    if (!iconDrawn && view->multiPatternMoveAware)
        drawDottedLine(widget, mapping, points, current, view->stitchColor.packed());
    // For the current pattern the insertion mark replaces the needle marker. It lies at the start
    // edge if allSelected() is set, else at the end edge; mode 2 puts it on the left or right,
    // other modes on the top or bottom.
    if (view->insertionMarkColor.isSet() && isCurrent) {
        const uint32_t colour = view->insertionMarkColor.packed();
        const bool before = owner_->allSelected();
        const int32_t offset = view->insertionMarkOffset;
        if (view->mode == 2)
            dashes(widget, true, before ? client.left + offset : client.right - offset - 2, client.top + 5,
                   client.bottom - 5, 4, 2, 2, colour);
        else
            dashes(widget, false, before ? client.top + offset : client.bottom - offset - 2, client.left + 5,
                   client.right - 5, 4, 2, 2, colour);
    } else if (!iconDrawn && view->showNeedlePosition) {
        CNeedle at;
        if (findNeedle(widget, mapping, balance, at)) {
            if (at.visible)
                if (const peg::PegBitmap* marker = markerBitmap(gViewMarker))
                    for (int32_t offset : offsets) bitmapAt(widget, marker, at.x + offset, at.y);
            if (hasSidewayMotion_) sidewayCross(widget, points, mapping);
        }
    }
}

void CUICSewStitchSnapshotPattern::drawStitches(const CMapping& mapping, peg::PegThing* widget, bool single) {
    const uint16_t style = widget->style();
    const peg::PegRectangle client = widget->clientRect();
    const bool item = (style & kStyleItem) != 0;
    const bool balance = (style & kStyleBalance) != 0;
    const bool emphasise = (style & kStyleEmphasise) != 0;
    const bool needle = (style & kStyleNeedle) != 0;
    bool multiMove = false;
    if (emphasise) currentBool(SnapshotParameter::kSewMultiPatternMove, multiMove);
    // Starts as true, so if the mode cannot be read an active pattern is still shown whole.
    // Outside combination mode the full highlight is dropped and the segment rules below decide.
    bool combination = true;
    bool wholePattern = isActive() && !item;
    if (wholePattern && currentBool(SnapshotParameter::kSewModeIsCombination, combination)) wholePattern = combination;
    const int32_t current = static_cast<int32_t>(owner_->value());
    const bool isCurrent = current == patternIndex_;
    const bool icon = isIconKind(patternType_);

    auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget);
    const bool statusIcon = uifWidget != nullptr && uifWidget->hasStatus(kStatusShowsIcon) && !isSelfNamed(widget);
    const peg::PegBitmap* iconBitmap = icon && !balance && (item || statusIcon) ? typeIcon() : nullptr;
    if (iconBitmap == nullptr) {
    } else if ((style & (kStyleIconOnStitches | kStyleItem)) != 0) {
        // Items and widgets with the icon-on-stitches bit show the icon where the stitches lie;
        // others show it in the middle of the widget, independent of the mapping.
        drawIconOnStitches(widget, mapping, iconBitmap);
    } else {
        UIF::screenDrawBitmap(widget,
                              peg::PegPoint::of(client.left + (client.width() - iconBitmap->width) / 2,
                                                client.top + (client.height() - iconBitmap->height) / 2)
                                  .packed(),
                              iconBitmap, false);
    }
    const bool iconDrawn = iconBitmap != nullptr;

    KeptPoints kept;
    Points& points = kept.points;
    buildPoints(balance, single, points);
    const std::vector<int32_t> offsets = needleOffsets(mapping);
    const int32_t currentSegment = owner_->elementSegment();
    if (!iconDrawn && !icon) {
        const uint32_t stitch = stitchColour();
        walkLines(points, mapping, client, false, [&](const Line& l) {
            uint32_t colour = stitch;
            int32_t width = 1;
            // The later tests override the earlier ones: whole pattern or needle segment, then the
            // multi-pattern move, and last the out-of-range colour, which balance drawing leaves
            // out.
            if (wholePattern || (needle && isCurrent && l.end->segment == currentSegment && !item)) {
                colour = kBlue;
                width = emphasise ? 2 : 1;
            } else if ((style & kStyleCurrentSegment) != 0 && l.end->segment == currentSegment) {
                colour = kBlue;
                width = 2;
            }
            if (multiMove && current < patternIndex_) {
                colour = kBlue;
                width = emphasise ? 2 : 1;
            }
            if (l.outOfRange && !balance) {
                colour = kOutOfRangeColour;
                width = 2;
            }
            for (int32_t offset : offsets) {
                line(widget, l.x0 - offset, l.y0, l.x1 - offset, l.y1, colour, width);
                if (showPenetrationPoints_ && item) penetrationCross(widget, l.x0 - offset, l.y0, width);
            }
        });
    }
    if (!iconDrawn && emphasise) drawDottedLine(widget, mapping, points, current, kBlue);
    // Items are left out here because they already got their crosses along with the lines above.
    if (!iconDrawn && showPenetrationPoints_ && needle && !item) {
        for (const CStitchPoint& p : points) {
            if (p.skip) continue;
            int32_t x = p.x;
            int32_t y = p.y;
            mapping.mapToScreen(x, y);
            if (inside(client, x, y))
                for (int32_t offset : offsets) box(widget, x + offset, y, 3, 0x000000, kWhite, 1);
        }
    }
    if ((style & kStyleInsertionMark) != 0) {
        if (isCurrent) {
            const bool before = owner_->allSelected();
            if (item) {
                // Without points the mark falls on the pattern origin. Otherwise its row is that
                // of the first or last point, and for an icon pattern with spacing the last point
                // is the added one, so the mark lies below the icon.
                int32_t x = 0;
                int32_t y = 0;
                if (!points.empty()) {
                    x = before ? points.front().x : points.back().x;
                    y = before ? points.front().y : points.back().y;
                }
                mapping.mapToScreen(x, y);
                for (int32_t dx = client.left + 3; dx < client.right - 4; dx += 6)
                    line(widget, dx, y, dx + 2, y, kWhite, 4);
            } else {
                const int32_t y = before ? client.top + 2 : client.bottom - 4;
                for (int32_t dx = client.left + 3; dx < client.right - 3; dx += 4)
                    line(widget, dx, y, dx + 1, y, kOutOfRangeColour, 3);
            }
        }
    } else if (!iconDrawn && needle) {
        CNeedle at;
        if (findNeedle(widget, mapping, balance, at)) {
            if (!at.visible) {
            } else if (item) {
                if (const peg::PegBitmap* marker = markerBitmap(gStyleMarker))
                    for (int32_t offset : offsets) bitmapAt(widget, marker, at.x + offset, at.y);
            } else {
                // Stitch 1 of segment 0 gets a larger and thicker box, so the beginning of the
                // pattern stands out: half size 5 or 6 instead of 4.
                const bool first = at.stitch == 1 && at.segment == 0;
                const int32_t half = first ? (UIF::isLargeScreen() ? 6 : 5) : 4;
                const int32_t width = first ? (UIF::isLargeScreen() ? 3 : 2) : 1;
                for (int32_t offset : offsets) box(widget, at.x + offset, at.y, half, kBlue, kMarkerGreen, width);
            }
            if (hasSidewayMotion_) sidewayCross(widget, points, mapping);
        }
    }
}

void CUICSewStitchSnapshotPattern::drawSegment(int32_t segment, const CMapping& mapping, peg::PegThing* widget) {
    const uint16_t style = widget->style();
    const peg::PegRectangle client = widget->clientRect();
    KeptPoints kept;
    Points& points = kept.points;
    buildPoints((style & kStyleBalance) != 0, true, points);
    // Lines of zero length are kept here, so a segment whose stitches fall on one pixel still
    // leaves a mark. One repetition is built, so the segment number equals the position in the
    // pattern.
    walkLines(points, mapping, client, true, [&](const Line& l) {
        line(widget, l.x0, l.y0, l.x1, l.y1, l.end->segment == segment ? kSegmentChosen : kWhite, 1);
    });
    if (showPenetrationPoints_ && (style & kStyleNeedle) != 0) {
        for (const CStitchPoint& p : points) {
            if (p.skip) continue;
            int32_t x = p.x;
            int32_t y = p.y;
            mapping.mapToScreen(x, y);
            if (inside(client, x, y)) box(widget, x, y, 3, 0x000000, kWhite, 1);
        }
    }
    const bool isCurrent = isCurrentPattern();
    if ((style & kStyleInsertionMark) != 0) {
        if (isCurrent) {
            const int32_t y = owner_->allSelected() ? client.top + 2 : client.bottom - 4;
            for (int32_t dx = client.left + 3; dx < client.right - 3; dx += 4)
                line(widget, dx, y, dx + 1, y, kOutOfRangeColour, 3);
        }
    } else if (isCurrent && (style & kStyleNeedle) != 0 && segment == owner_->elementSegment()) {
        // Takes segment and stitch straight from the owner, without the element pointer that
        // findNeedle applies, and marks only the segment this call was made for.
        const int32_t stitch = owner_->elementStitch();
        int32_t count = 0;
        const int32_t repetition = repetitionUsed(segment);
        for (const CStitchPoint& p : points) {
            if (p.segment != segment || p.repetition != repetition) continue;
            // Counts before testing skip, so the number means the same stitch as in needlePoint.
            // The loop ends at that stitch even if it is a skip or outside the widget, and then no
            // marker is drawn.
            if (count++ != stitch) continue;
            int32_t x = p.x;
            int32_t y = p.y;
            mapping.mapToScreen(x, y);
            if (!p.skip && inside(client, x, y))
                box(widget, x, y, 4, kSegmentChosen, kSegmentMarkerFill, stitch == 1 && segment == 0 ? 2 : 1);
            break;
        }
    }
}

}  // namespace UICSew
