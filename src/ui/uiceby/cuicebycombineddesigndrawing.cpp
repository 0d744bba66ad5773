/*
 * Draws the stop layers of the combined design on screen or into cached bitmaps. On a cache miss,
 * draw walks the designs and their stop layers, passes them to drawStopLayer and keeps the
 * highlighted ones for last. drawStopLayer turns stitches into lines and symbols through a
 * CPainter, which sets pixels for bitmaps and for zooms below 1, and otherwise uses the kit. A
 * ready flag, set when the redraw timer runs out, turns on shading and smoothing.
 */
#include "uiceby/cuicebycombineddesigndrawing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/stitchfunction.h"
#include "uiceby/cbitmapcache.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uiceby/uicebytrace.h"
#include "uif/cuifbitmapdrawer.h"
#include "uif/uifscreen.h"

namespace UICEby {

namespace {

// One flag for the whole program, not one per object, so a change made through one object affects
// drawing by others.
bool gArtisticViewReady = false;

}  // namespace

bool CUICEbyCombinedDesign::isArtisticViewReady() { return gArtisticViewReady; }

void CUICEbyCombinedDesign::setArtisticViewReady(bool ready) {
    // Listeners hear about real changes only; setting the same state again sends nothing.
    if (ready == gArtisticViewReady) return;
    gArtisticViewReady = ready;
    notifyDesignChanged(false, ready ? 2 : 3);
}

CUICEbyCombinedDesign::CCachedDrawing::~CCachedDrawing() { gEbyBitmapCache.release(bitmap_); }

// Moves the caller's mapping so that the area's top-left corner becomes pixel 0,0 of the bitmap:
// with area.left 40, a screen centre of 200 becomes 160. The shift happens even when no bitmap was
// acquired, so the caller must restore its mapping after a null result.
peg::PegBitmap* CUICEbyCombinedDesign::CCachedDrawing::prepare(const peg::PegRectangle& area, CViewMapping& mapping) {
    gEbyBitmapCache.release(bitmap_);
    bitmap_ = gEbyBitmapCache.acquire(area);
    mapping_.assign(mapping);
    mapping.setScreenCentreX(mapping.getScreenCentreX() - area.left);
    mapping.setScreenCentreY(mapping.getScreenCentreY() - area.top);
    return bitmap_;
}

void CUICEbyCombinedDesign::CCachedDrawing::draw(peg::PegThing* thing, const peg::PegRectangle* area) const {
    if (area == nullptr || bitmap_ == nullptr) return;
    UIF::screenDrawBitmap(thing, peg::PegPoint{area->left, area->top}.packed(), bitmap_, false);
}

// A hit needs the same pixel size and an equal mapping, since a bitmap is copied without scaling.
bool CUICEbyCombinedDesign::CCachedDrawing::matches(const peg::PegRectangle* area, const CViewMapping& mapping) const {
    if (bitmap_ == nullptr || area == nullptr) return false;
    const int32_t width = int32_t{area->right} - area->left + 1;
    const int32_t height = int32_t{area->bottom} - area->top + 1;
    return bitmap_->width == width && bitmap_->height == height && mapping_.isEqual(mapping);
}

CUICEbyCombinedDesign::CDrawer::CDrawer(CUICEbyCombinedDesign* owner) : owner_(owner) { TQX_CHECK_OWNER(owner); }

void CUICEbyCombinedDesign::CDrawer::drawMissing(peg::PegThing* thing) {
    if (thing == nullptr) return;
    const UEPI::CUepRect extent = owner_->getExtent(owner_->getSelectedDesign());
    const peg::PegRectangle& area = thing->clientRect();
    CViewMapping mapping;
    mapping.fit(extent.xMin, extent.yMax, extent.xMax, extent.yMin, area.left, area.top, area.right, area.bottom, true);
    // The extent covers the selected design alone, but draw still paints the other designs,
    // wherever they fall in this view.
    owner_->draw(thing, mapping, false, false, true);
}

CUICEbyCombinedDesign::CArtisticViewRedrawTimer::CArtisticViewRedrawTimer(CUICEbyCombinedDesign* owner)
    : owner_(owner) {
    TQX_CHECK_OWNER(owner);
}

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::restart() {
    // Restarting replaces the running delay, so a burst of changes ends in one timeout.
    stop();
    startSingleShot(kDelayMs);
}

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::onMsgTimer(const MSGI::CMsgTimer&) { onTimeout(); }

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::onTimeout() {
    // The flag is raised before the picture is written, so listeners are told about the new state
    // first.
    owner_->setArtisticViewReady(true);
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    std::unique_ptr<FSAI::IWriter> picture(files != nullptr ? files->openWriter(false, kPictureFile, true) : nullptr);
    CUICEbyModelHoop* hoop = owner_->getHoopModel();
    const UEPI::CStitchIteratorAccess outline =
        hoop != nullptr ? hoop->createOutlineStitches(30) : UEPI::CStitchIteratorAccess();
    if (UEPI::ICombinedDesign* combined = owner_->getCombinedDesign()) combined->writeSvg(picture.get(), outline);
}

// Destroying the entries hands their bitmaps back to gEbyBitmapCache.
void CUICEbyCombinedDesign::clearCachedDrawings() { cachedDrawings_.clear(); }

// ---- drawing

namespace {

// Where a stop layer's lines and symbols go: the pixels of a bitmap or of a
// screen area (relative to its top-left corner), or the kit's drawing.
class CPainter {
public:
    // Painters are deleted through a CPainter pointer, which needs the virtual destructor.
    virtual ~CPainter() = default;
    virtual void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) = 0;
    virtual void disc(int32_t x, int32_t y, int32_t radius, uint32_t colour) = 0;
    virtual void square(int32_t x, int32_t y, int32_t half, uint32_t colour) = 0;
    virtual void ring(int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t colour) = 0;
    virtual void dot(int32_t x, int32_t y, uint32_t colour) = 0;
};

// Callers pass target coordinates; left and top are subtracted to reach the drawer's own pixels.
// The drawer is held by reference and must outlive the painter.
class CPixelPainter : public CPainter {
public:
    CPixelPainter(UIF::CUIFBitmapDrawer& pixels, int32_t left, int32_t top) : pixels_(pixels), left_(left), top_(top) {}
    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
        pixels_.drawLine(x0 - left_, y0 - top_, x1 - left_, y1 - top_, colour);
    }
    void disc(int32_t x, int32_t y, int32_t radius, uint32_t colour) override {
        // A width of radius + 1 makes the inner limit -1, so the centre pixel, at distance 0, is
        // filled as well.
        ring(x, y, radius, radius + 1, colour);
    }
    void square(int32_t x, int32_t y, int32_t half, uint32_t colour) override {
        line(x - half, y - half, x + half, y - half, colour);
        line(x + half, y - half, x + half, y + half, colour);
        line(x + half, y + half, x - half, y + half, colour);
        line(x - half, y + half, x - half, y - half, colour);
    }
    // The pixels between radius - width and radius from the centre.
    void ring(int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t colour) override {
        // Squared distances in 64 bits avoid roots and overflow. Radius 8 and width 3 give outer
        // 64 and inner 25, so a pixel 5 from the centre is left out and one 6 away is drawn. A
        // width below 1 counts as 1.
        const int64_t outer = int64_t{radius} * radius;
        const int32_t innerRadius = std::max(0, radius - std::max(1, width));
        const int64_t inner = radius - width < 0 ? -1 : int64_t{innerRadius} * innerRadius;
        const int32_t cx = x - left_;
        const int32_t cy = y - top_;
        // Rows and columns are cut to the drawer's size, so at() is not asked for a pixel beyond
        // its edges.
        for (int32_t row = std::max(0, cy - radius); row <= std::min(pixels_.height() - 1, cy + radius); ++row) {
            for (int32_t col = std::max(0, cx - radius); col <= std::min(pixels_.width() - 1, cx + radius); ++col) {
                const int64_t q = int64_t{col - cx} * (col - cx) + int64_t{row - cy} * (row - cy);
                if (q <= outer && q > inner) pixels_.at(col, row) = colour;
            }
        }
    }
    void dot(int32_t x, int32_t y, uint32_t colour) override {
        const int32_t col = x - left_;
        const int32_t row = y - top_;
        // Points beyond the drawer are dropped here, because at() is given the position directly.
        if (col >= 0 && row >= 0 && col < pixels_.width() && row < pixels_.height()) pixels_.at(col, row) = colour;
    }

private:
    UIF::CUIFBitmapDrawer& pixels_;
    int32_t left_;
    int32_t top_;
};

// Passes target coordinates on unchanged and leaves the drawing to the screen, with the thing as
// its context.
class CKitPainter : public CPainter {
public:
    CKitPainter(peg::PegScreen* screen, peg::PegThing* thing) : screen_(screen), thing_(thing) {}
    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
        screen_->line(thing_, x0, y0, x1, y1, peg::PegColourSet{colour, colour, peg::kFillNone}, 1);
    }
    void disc(int32_t x, int32_t y, int32_t radius, uint32_t colour) override {
        screen_->circle(thing_, x, y, radius, peg::PegColourSet{colour, colour, peg::kFillPlain}, 1);
    }
    void square(int32_t x, int32_t y, int32_t half, uint32_t colour) override {
        screen_->rectangle(thing_, peg::PegRectangle::of(x - half, y - half, x + half, y + half),
                           peg::PegColourSet{colour, kLoopCompanion, peg::kFillNone}, 1);
    }
    void ring(int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t colour) override {
        // The kit gets a line width of at least 1, even when a small zoom has cut the width to 0.
        screen_->circle(thing_, x, y, radius, peg::PegColourSet{colour, colour, peg::kFillNone}, std::max(1, width));
    }
    // At these larger zooms a stitch point is a filled disc of radius 2, where the pixel painter
    // sets a single pixel.
    void dot(int32_t x, int32_t y, uint32_t colour) override { disc(x, y, 2, colour); }

private:
    static constexpr uint32_t kLoopCompanion = 0xC0C0C0;
    peg::PegScreen* screen_;
    peg::PegThing* thing_;
};

constexpr uint32_t kStopMarkRed = 0xBF0000;

// Drops the top byte and keeps the 24 colour bits.
uint32_t packedOf(const UIF::CUIFColor& colour) { return colour.packed() & 0xFFFFFF; }

// A rough brightness from 0 for black to 765 for white, used to find colours that are too pale.
int32_t componentSum(const UIF::CUIFColor& colour) {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    colour.getRGB(r, g, b);
    return r + g + b;
}

// Screen coordinates from design ones, cut to the 32-bit range.
void toScreenPoint(const CViewMapping& mapping, float fx, float fy, int32_t& x, int32_t& y) {
    x = combined::truncated(fx);
    y = combined::truncated(fy);
    mapping.toScreen(x, y);
}

// Screen units per design unit, taken from the x axis: 200 over 400 gives 0.5. A design extent of
// zero yields 1.0 rather than a division by zero.
double zoomOf(const CViewMapping& mapping) {
    return mapping.getDesignExtentX() != 0
               ? static_cast<double>(mapping.getScreenExtentX()) / mapping.getDesignExtentX()
               : 1.0;
}

}  // namespace

void CUICEbyCombinedDesign::drawCircle(peg::PegThing* target, int32_t x, int32_t y, int32_t radius,
                                       const peg::PegColourSet& colour, int32_t lineWidth) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr || target == nullptr) return;
    // The kit call takes 16-bit values, so position, radius and line width must fit that range.
    screen->circle(target, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(radius), colour,
                   static_cast<int16_t>(lineWidth));
}

void CUICEbyCombinedDesign::drawStopLayer(peg::PegThing* target, const CViewMapping& source, UEPI::IStopLayer* layer,
                                          bool inColour, peg::PegBitmap* bitmap) {
    if (target == nullptr || layer == nullptr) return;
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    const CViewMapping mapping(source);
    // Both clips have inclusive edges, hence the - 1 for the bitmap.
    const peg::PegRectangle clip =
        bitmap != nullptr ? peg::PegRectangle::of(0, 0, bitmap->width - 1, bitmap->height - 1) : target->clipRect();
    const double zoom = zoomOf(mapping);
    const int32_t type = getLayerToolType(layer);
    const bool stone = isStoneLayerType(type);
    const bool looping = type == kToolLooping;
    const bool punching = type == kToolPunch;
    static constexpr int32_t kStoneSizes[] = {10, 14, 15, 20};
    // The table is indexed by the distance from kToolStone, so isStoneLayerType may accept just
    // the four consecutive types starting there. At zoom 0.5 the second size, 14, gives radius 7;
    // tiny zooms still give 1.
    const int32_t stoneRadius = stone ? std::max(1, static_cast<int32_t>(zoom * kStoneSizes[type - kToolStone])) : 0;
    // Truncation makes this 0 below a zoom of about 0.29, and looping stitches are then drawn as
    // plain lines.
    const int32_t loopHalf = static_cast<int32_t>(zoom * 3.5);
    const int32_t punchSpacing = static_cast<int32_t>(zoom * 30);
    const bool lines = !stone && !punching;

    // Nothing of a layer that lies outside the clip.
    const UEPI::CUepRect extent = getStopLayerExtent(layer);
    // The box starts inverted so that the first corner sets all four edges. Each corner is mapped
    // because the mapping may flip an axis, so design minimum and screen minimum need not belong
    // together.
    int32_t left = std::numeric_limits<int32_t>::max();
    int32_t right = std::numeric_limits<int32_t>::min();
    int32_t top = left;
    int32_t bottom = right;
    for (const auto& corner : {std::pair{extent.xMin, extent.yMin}, std::pair{extent.xMin, extent.yMax},
                               std::pair{extent.xMax, extent.yMin}, std::pair{extent.xMax, extent.yMax}}) {
        int32_t x = corner.first;
        int32_t y = corner.second;
        mapping.toScreen(x, y);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (right < clip.left || left > clip.right || bottom < clip.top || top > clip.bottom) return;

    const peg::PegRectangle& client = target->clientRect();
    // On targets under 140 pixels both ways, only stitches on the same pixel are merged; larger
    // targets also skip moves of one pixel.
    const int32_t minStep = client.width() < 140 && client.height() < 140 ? 0 : 1;
    const bool shading = isArtisticViewReady() && !looping && zoom >= 0.3 && zoom < 1;

    UIF::CUIFColor colour(200, 200, 200, 0);
    if (inColour) {
        colour = getStopLayerColor(layer);
        // Pale colours are darkened. White sums to 765 and is shifted; if the result still exceeds
        // 650, a fixed bluish grey is used, whose sum is exactly 650.
        if (componentSum(colour) > 670) {
            colour.shiftLightness(-50);
            if (componentSum(colour) > 650) colour = UIF::CUIFColor(210, 210, 230, 0);
        }
    }
    UIF::CUIFColor dark(colour);
    // The shades derive from the adjusted colour, so they stay in step with pale threads that were
    // darkened.
    dark.shiftLightness(shading ? -45 : -30);
    UIF::CUIFColor light(colour);
    light.shiftLightness(shading ? 25 : 10);
    const uint32_t lineColour = packedOf(colour);
    const uint32_t darkColour = packedOf(dark);
    const uint32_t lightColour = packedOf(light);

    // The kit draws only straight to the target at zoom 1 or more; a given bitmap is written
    // through pixels at any zoom.
    const bool kit = bitmap == nullptr && zoom >= 1;
    // Declared before the painter so that it is destroyed after it, as the painter refers to it.
    std::unique_ptr<UIF::CUIFBitmapDrawer> pixels;
    std::unique_ptr<CPainter> painter;
    if (bitmap != nullptr) {
        pixels = std::make_unique<UIF::CUIFBitmapDrawer>(bitmap);
        painter = std::make_unique<CPixelPainter>(*pixels, 0, 0);
    } else if (!kit) {
        const peg::PegRectangle area = client.intersect(clip);
        // With nothing of the client area inside the clip, there are no pixels to open.
        if (area.isEmpty()) return;
        pixels = std::make_unique<UIF::CUIFBitmapDrawer>(screen, area, target);
        painter = std::make_unique<CPixelPainter>(*pixels, area.left, area.top);
    } else {
        painter = std::make_unique<CKitPainter>(screen, target);
    }
    auto inside = [&clip](int32_t x, int32_t y) {
        return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
    };
    // Stone layers show a disc per stitch and punch layers three discs in a row, spaced by 30
    // design units. Other layer types get no symbol here.
    auto symbol = [&](int32_t x, int32_t y) {
        if (stone) painter->disc(x, y, stoneRadius, lineColour);
        if (punching) {
            painter->disc(x - punchSpacing, y, 2, lineColour);
            painter->disc(x, y, 2, lineColour);
            painter->disc(x + punchSpacing, y, 2, lineColour);
        }
    };
    // For these types a jump ends the line. In the others jumps are passed over, and the next
    // stitch is joined to the last point before the jump. The range test relies on the order of
    // the tool constants.
    const bool jumpsBreak = (type >= kToolCut1 && type <= kToolPaint) || punching;

    UEPI::CStitchIteratorAccess stitches = layer->getStitchIterator();
    if (stitches.get() == nullptr) return;
    stitches->reset();
    bool first = true;
    // connect tells whether a line may lead from px, py, the last point kept, to the next stitch.
    bool connect = false;
    int32_t px = 0;
    int32_t py = 0;
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        if (!s->isNotJump()) {
            if (jumpsBreak) connect = false;
            continue;
        }
        float fx = 0;
        float fy = 0;
        s->getPosition(&fx, &fy);
        int32_t x = 0;
        int32_t y = 0;
        toScreenPoint(mapping, fx, fy, x, y);
        const int function = s->getFunction();
        // The first stitch has no predecessor, so it sets the start point and shows its symbol
        // without a line.
        if (first) {
            first = false;
            px = x;
            py = y;
            connect = function != UEPI::eFunction_Trim && function != UEPI::eFunction_AutoTrim;
            symbol(x, y);
            continue;
        }
        // px and py stay put on a skip, so small moves add up: of two one-pixel steps to the
        // right, the first is skipped and the second draws a line of two pixels. The 64-bit
        // difference cannot overflow.
        if (std::llabs(int64_t{x} - px) <= minStep && std::llabs(int64_t{y} - py) <= minStep) continue;
        // Rejects a segment only when both ends lie beyond the same edge; one that crosses the
        // clip with both ends outside is still drawn.
        const bool outside = (px < clip.left && x < clip.left) || (px > clip.right && x > clip.right) ||
                             (py < clip.top && y < clip.top) || (py > clip.bottom && y > clip.bottom);
        if (!outside) {
            if (connect && lines) {
                if (looping && function == UEPI::eFunction_Looping && loopHalf > 0) {
                    painter->line(px, py, x, y, lightColour);
                    painter->square(x, y, loopHalf, lightColour);
                } else {
                    painter->line(px, py, x, y, lineColour);
                }
                if (shading) {
                    // A second line one pixel away thickens the thread. Steeper segments are
                    // shifted sideways and flat ones downwards, because a horizontal line moved
                    // sideways would mostly cover itself.
                    if (std::llabs(int64_t{y} - py) > 2) {
                        painter->line(px + 1, py, x + 1, y, lineColour);
                    } else {
                        painter->line(px, py + 1, x, y + 1, lineColour);
                    }
                    // Dark dots at the segment's start mark where one stitch meets the next.
                    painter->dot(px, py, darkColour);
                    painter->dot(px + 1, py + 1, darkColour);
                }
            }
            symbol(x, y);
            // At zoom 0.5 the ring has radius 20 and width 12, so its hole has radius 8.
            if (function == UEPI::eFunction_Sequin && zoom < 1) {
                painter->ring(x, y, static_cast<int32_t>(zoom * 40), static_cast<int32_t>(zoom * (40 - 15)),
                              lineColour);
            }
            // The kit's own dots and red trim marks need the point itself in the clip, not just
            // part of its segment.
            if (kit && inside(x, y)) {
                painter->dot(x, y, lineColour);
                if (inColour && type == kToolStandard &&
                    (function == UEPI::eFunction_Trim || function == UEPI::eFunction_AutoTrim)) {
                    screen->circle(target, x, y, 4, peg::PegColourSet{kStopMarkRed, kStopMarkRed, peg::kFillPlain}, 1);
                }
            }
        }
        px = x;
        py = y;
        // A trim is still joined to the stitch before it, but the line to the stitch after it is
        // left out.
        connect = function != UEPI::eFunction_Trim && function != UEPI::eFunction_AutoTrim;
    }
}

void CUICEbyCombinedDesign::draw(peg::PegThing* target, const CViewMapping& source, bool useCache, bool allGrey,
                                 bool smooth) {
    TQX_CHECK_DESIGN(target != nullptr);
    // A local copy is needed because prepare shifts the mapping it is given.
    CViewMapping mapping(source);
    // A cached drawing keeps its colours: one drawn all grey would stand in for the same view in
    // colour (the repeat preview's grey copy at the design's own place), so grey is drawn afresh.
    if (zoomOf(mapping) >= 1 || allGrey) useCache = false;
    const peg::PegRectangle area = target->clientRect();
    if (useCache) {
        for (const auto& cached : cachedDrawings_) {
            // A hit copies the finished bitmap and skips the walk over the designs.
            if (cached->matches(&area, mapping)) {
                cached->draw(target, &area);
                return;
            }
        }
    }
    trace(TCSI::TL_INFO, std::string("CUICEbyCombinedDesign::draw cached: ") + (useCache ? "1" : "0"));
    if (combined_ == nullptr) return;
    peg::PegScreen* screen = peg::getPegScreen();
    CCachedDrawing* cache = nullptr;
    peg::PegBitmap* bitmap = nullptr;
    if (useCache && screen != nullptr) {
        while (cachedDrawings_.size() >= kMaxCachedDrawings) cachedDrawings_.erase(cachedDrawings_.begin());
        // Room has been made by dropping entries from the front, which are the oldest by creation
        // and not by last use.
        cachedDrawings_.push_back(std::make_unique<CCachedDrawing>());
        cache = cachedDrawings_.back().get();
        bitmap = cache->prepare(area, mapping);
        // Without a bitmap, the empty entry is removed, the shift made by prepare is undone and
        // drawing goes straight to the target.
        if (bitmap == nullptr) {
            cachedDrawings_.pop_back();
            cache = nullptr;
            mapping.assign(source);
        } else {
            screen->beginDrawToBitmap(target, bitmap);
        }
    }

    // With one design, or with none selected, nothing is greyed out unless stop layer mode is on.
    const bool several = selectedDesign_ >= 0 && getDesignCount() > 1;
    std::vector<UEPI::IStopLayer*> held;
    // j runs on across designs, so stopLayerIndex_ counts layers of the whole combined design.
    // With layers 2 and 3 in two designs, index 2 is the first layer of the second design.
    int32_t j = 0;
    int32_t i = 0;
    UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
    for (UEPI::IDesign* design = designs->next(); design != nullptr; design = designs->next(), ++i) {
        UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
        for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next(), ++j) {
            bool inColour = true;
            // Stop layer mode takes precedence: one layer is highlighted, and the selected design
            // plays no part.
            if (stopLayerMode_) {
                if (j == stopLayerIndex_) {
                    held.push_back(layer);
                    continue;
                }
                inColour = false;
            } else if (several) {
                if (i == selectedDesign_) {
                    held.push_back(layer);
                    continue;
                }
                inColour = false;
            }
            drawStopLayer(target, mapping, layer, inColour && !allGrey, bitmap);
        }
    }
    // The highlighted layers come last so that grey stitches do not cover them.
    for (UEPI::IStopLayer* layer : held) drawStopLayer(target, mapping, layer, !allGrey, bitmap);

    if (cache != nullptr) {
        // Drawing to the bitmap must be closed before it is smoothed, and smoothing must precede
        // the copy to the screen. The smooth argument therefore has an effect only on the cached
        // path.
        screen->endDrawToBitmap(bitmap);
        if (isArtisticViewReady() && smooth) UIF::CUIFBitmapDrawer(bitmap).smooth();
        cache->draw(target, &area);
    }
}

// Draws one design, or the whole combined design for a negative index, in full colour and without
// the cache or any highlighting.
void CUICEbyCombinedDesign::drawDesign(peg::PegThing* target, const CViewMapping& mapping, int32_t index,
                                       peg::PegBitmap* bitmap) {
    TQX_CHECK_DESIGN(target != nullptr);
    trace(TCSI::TL_INFO, "CUICEbyCombinedDesign::drawDesign: " + std::to_string(index));
    UEPI::IDesign* design = index < 0 ? combined_ : getDesign(index);
    if (design == nullptr) return;
    // The outline is drawn first, so stitches come to lie over it.
    if (index < 0 && hoop_ != nullptr) hoop_->drawOutline(target, mapping, 3);
    UEPI::CStopLayerIteratorAccess layers = design->getStopLayerIterator();
    for (UEPI::IStopLayer* layer = layers->next(); layer != nullptr; layer = layers->next()) {
        drawStopLayer(target, mapping, layer, true, bitmap);
    }
}

}  // namespace UICEby
