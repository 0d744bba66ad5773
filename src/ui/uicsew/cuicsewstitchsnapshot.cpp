/*
 * Turns a stitch pattern, measured in micrometres, into pixels, both on screen widgets and in
 * pictures handed out as parameters. Drawing first reads the pattern's extent, then builds a
 * CMapping from it and the widget's style bits, and only then paints forbidden strips, grid,
 * stitches and shading in that order. Pictures take the same path on a temporary panel and bitmap,
 * with a mapping fitted directly to the requested size. The shading recognises stitches by
 * stitchColour_, so stitches must be painted in that colour before it runs. The pattern type icons
 * and the forbidden-area bitmap are shared by all snapshots.
 */
#include "uicsew/cuicsewstitchsnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/uicsewparameters.h"
#include "uif/cuifbitmapdrawer.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiffontprovider.h"
#include "uif/uifscreen.h"
#include "uicutil/pictureparameter.h"

namespace UICSew {

namespace {

// In micrometres: rangeWidth() never reports less than 5.5 mm, and grid lines lie 10 mm apart.
constexpr int32_t kSnapshotMinimumRangeWidth = 5500;
constexpr int32_t kSnapshotGridStep = 10000;
constexpr uint32_t kSnapshotGridColour = 0xB4B4B4;
// Background behind the stitches while a picture is made, turned to white at the end. Ink of
// exactly this value would turn white with it, so the picture's ink has to differ.
constexpr uint32_t kSnapshotPictureGrey = 0x969696;
// A stored picture is shown on the light face of a tile or a box: its stitches and texts are
// drawn dark, whatever colour the screens' stitch views use.
constexpr uint32_t kStoredPictureInk = 0x323232;

// trunc(side x zoom), kept within a range whose products with micrometres fit 64 bits.
int64_t scaledSide(int32_t side, float zoom) {
    const double scaled = std::trunc(static_cast<double>(side) * static_cast<double>(zoom));
    // Tested before the clamp, because a NaN passes through std::clamp unchanged and converting it
    // to an integer is undefined.
    if (!(scaled == scaled)) return 0;  // NaN
    // The limit is 2^24 either way. Multiplied by a model distance of up to about 2^33 the product
    // stays near 2^57, well inside 64 bits.
    return static_cast<int64_t>(std::clamp(scaled, -16777216.0, 16777216.0));
}

// Saturates to the 16-bit screen range, so a point far outside the widget stays on its own side
// instead of wrapping round to the other.
int32_t clampToScreen(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
int32_t clampToModel(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The product in 32 bits divides faster and gives the same quotient whenever it fits.
int64_t divided(int64_t product, int32_t divisor) {
    // A divisor of -1 takes the 64-bit path, since INT32_MIN / -1 overflows in 32 bits.
    if (product >= INT32_MIN && product <= INT32_MAX && divisor != -1) return static_cast<int32_t>(product) / divisor;
    return product / divisor;
}

int32_t toScreen(int64_t v, int32_t modelCentre, int32_t screenSide, float zoom, int32_t modelSide,
                 int32_t screenCentre) {
    // A model side of zero has no scale; each point then falls on the screen centre instead of
    // dividing by zero.
    if (modelSide == 0) return clampToScreen(screenCentre);
    // Multiplies before dividing to keep the precision. With 180 pixels for 9000 micrometres, zoom
    // 1 and centres 100 and 0, v = 4500 gives 4500 * 180 / 9000 + 100 = 190.
    return clampToScreen(divided((v - modelCentre) * scaledSide(screenSide, zoom), modelSide) + screenCentre);
}

int32_t toModel(int32_t v, int32_t screenCentre, int32_t modelSide, int32_t screenSide, float zoom,
                int32_t modelCentre) {
    const int64_t side = scaledSide(screenSide, zoom);
    // A zoom small enough to truncate the side to 0 would divide by zero below; the model centre
    // is returned instead.
    if (side == 0) return modelCentre;
    // The reverse of toScreen with the same truncated side: pixel 190 from the example there gives
    // 90 * 9000 / 180 = 4500. Points between two pixels do not come back exactly.
    return clampToModel((int64_t{v} - screenCentre) * modelSide / side + modelCentre);
}

peg::PegColourSet colourSet(uint32_t rgb, bool fill) {
    return {rgb, rgb, static_cast<uint8_t>(fill ? peg::kFillPlain : peg::kFillNone)};
}

void fillRectangle(peg::PegThing* thing, const peg::PegRectangle& rect, uint32_t colour) {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->rectangle(thing, rect, colourSet(colour, true), 0);
}

// max - min + 1, at least 1.
int32_t sideOf(int32_t min, int32_t max) {
    // Both ends count, so -4500 to 4500 is 9001. An inverted extent gives 1, which keeps the fits
    // from dividing by zero.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{max} - min + 1, 1, INT32_MAX));
}

// Created by the first drawForbiddenAreas that needs the icon and retained there, so later
// drawings reuse the same bitmap.
UIF::CUIFLoadableBitmapProvider* gForbiddenFootRange = nullptr;

}  // namespace

// ------------------------------------------------------------------ mapping

void CUICSewStitchSnapshot::CMapping::fit(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t left,
                                          int32_t top, int32_t right, int32_t bottom, bool keepAspect) {
    const int32_t mw = sideOf(minX, maxX);
    const int32_t mh = sideOf(minY, maxY);
    const int32_t sw = std::max(right - left + 1, 1);
    const int32_t sh = std::max(bottom - top + 1, 1);
    // Without keepAspect each axis gets its own ratio, so the pattern fills the rectangle and may
    // look stretched.
    if (!keepAspect) {
        screenWidth_ = sw;
        screenHeight_ = sh;
        modelWidth_ = mw;
        modelHeight_ = mh;
    } else if (static_cast<double>(mh) / sh < static_cast<double>(mw) / sw) {
        // The width is the tighter side, so its ratio serves both axes. A 9001 x 3001 pattern in
        // 180 x 100 pixels compares 30.0 with 50.0 micrometres per pixel, takes 180 pixels per
        // 9001, and is then about 60 pixels high.
        screenWidth_ = screenHeight_ = sw;
        modelWidth_ = modelHeight_ = mw;
    } else {
        screenWidth_ = screenHeight_ = sh;
        modelWidth_ = modelHeight_ = mh;
    }
    screenCentreX_ = (left + right) / 2;
    screenCentreY_ = (top + bottom) / 2;
    // Summed in 64 bits, since two large coordinates of the same sign would overflow 32.
    modelCentreX_ = static_cast<int32_t>((int64_t{minX} + maxX) / 2);
    modelCentreY_ = static_cast<int32_t>((int64_t{minY} + maxY) / 2);
}

// Lays the pattern on its side: its length (y) runs along the screen's x, its width (x) along the
// screen's y. The stored low and high x let mapToScreen mirror the width, so the largest x ends up
// at the top.
void CUICSewStitchSnapshot::CMapping::fitSideways(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t left,
                                                  int32_t top, int32_t right, int32_t bottom, bool keepAspect) {
    rotated_ = true;
    rotationLow_ = minX;
    rotationHigh_ = maxX;
    const int32_t mw = sideOf(minX, maxX);
    const int32_t mh = sideOf(minY, maxY);
    const int32_t sw = std::max(right - left + 1, 1);
    const int32_t sh = std::max(bottom - top + 1, 1);
    const int32_t modelMiddleX = static_cast<int32_t>((int64_t{minX} + maxX) / 2);
    if (keepAspect) {
        // The sides are compared crosswise because of the turn: the pattern's width must fit the
        // screen height, its length the screen width.
        if (static_cast<double>(mw) / sh < static_cast<double>(mh) / sw) {
            screenWidth_ = screenHeight_ = sw;
            modelWidth_ = modelHeight_ = mh;
        } else {
            screenWidth_ = screenHeight_ = sh;
            modelWidth_ = modelHeight_ = mw;
        }
        screenCentreX_ = (left + right) / 2;
        screenCentreY_ = (top + bottom) / 2;
        modelCentreX_ = static_cast<int32_t>((int64_t{minY} + maxY) / 2);
        modelCentreY_ = modelMiddleX;
    } else {
        // Only the width is fitted here, and its ratio serves both axes. The pattern starts at the
        // left edge and a long one runs past the right: 9001 x 40000 in 180 x 60 pixels becomes
        // about 266 pixels long.
        screenWidth_ = screenHeight_ = sh;
        modelWidth_ = modelHeight_ = mw;
        screenCentreX_ = left;
        screenCentreY_ = (top + bottom) / 2;
        modelCentreX_ = minY;
        modelCentreY_ = modelMiddleX;
    }
}

// Sets one ratio for both axes and leaves the centres alone; the caller has to set all four of
// them.
void CUICSewStitchSnapshot::CMapping::setRangePair(int32_t screenSize, int32_t modelSize) {
    screenWidth_ = screenHeight_ = screenSize;
    modelWidth_ = modelHeight_ = modelSize;
}

void CUICSewStitchSnapshot::CMapping::mapToScreen(int32_t& x, int32_t& y) const {
    int64_t mx = x;
    int64_t my = y;
    // The turn works on the 64-bit copies because x and y are overwritten below. With low 0 and
    // high 100 the point (30, 7) becomes (7, 70) before scaling.
    if (rotated_) {
        mx = y;
        my = int64_t{rotationLow_} + rotationHigh_ - x;
    }
    x = toScreen(mx, modelCentreX_, screenWidth_, zoom_, modelWidth_, screenCentreX_);
    y = toScreen(my, modelCentreY_, screenHeight_, zoom_, modelHeight_, screenCentreY_);
}

void CUICSewStitchSnapshot::CMapping::mapToModel(int32_t& x, int32_t& y) const {
    x = toModel(x, screenCentreX_, modelWidth_, screenWidth_, zoom_, modelCentreX_);
    y = toModel(y, screenCentreY_, modelHeight_, screenHeight_, zoom_, modelCentreY_);
}

// ------------------------------------------------------------------ drawer and texts

CUICSewStitchSnapshot::CDrawer::CDrawer(CUICSewStitchSnapshot* snapshot) : snapshot_(snapshot) {
    TQX_CHECK(snapshot != nullptr);
}

// The widget's style name selects a stitch view, which then decides colours and mapping. Without a
// matching view the widget's style bits decide, through draw().
void CUICSewStitchSnapshot::CDrawer::drawMissing(peg::PegThing* thing) {
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
    if (CUICSewStitchView* view = CUICSewStitchView::find(widget != nullptr ? widget->styleName() : nullptr))
        snapshot_->drawWithView(thing, view);
    else
        snapshot_->draw(thing);
}

CUICSewStitchSnapshot::CTextProviderExtent::CTextProviderExtent(CUICSewStitchSnapshot* snapshot) : snapshot_(snapshot) {
    TQX_CHECK(snapshot != nullptr);
}

// Reads the extent anew on each call and rounds to whole millimetres: a span of 9499 prints 9, one
// of 9500 prints 10. The result points into this object's buffer and is overwritten by the next
// call.
const char* CUICSewStitchSnapshot::CTextProviderExtent::text() {
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    snapshot_->getExtent(minX, maxX, minY, maxY, false, true);
    const int64_t width = (int64_t{maxX} - minX + 500) / 1000;
    const int64_t length = (int64_t{maxY} - minY + 500) / 1000;
    std::snprintf(buffer_, sizeof buffer_, "%dx%d", static_cast<int>(width), static_cast<int>(length));
    return buffer_;
}

// ------------------------------------------------------------------ icons

CUICSewStitchSnapshot::CPatternTypeIcons::CIcon::CIcon(int32_t kind, UIF::IUIFBitmapProvider* provider)
    : kind_(kind), provider_(provider) {
    // Paired with the release in the destructor, so the provider stays referenced as long as its
    // icon is in the table.
    provider_->retain();
}

CUICSewStitchSnapshot::CPatternTypeIcons::CIcon::~CIcon() { provider_->release(); }

CUICSewStitchSnapshot::CPatternTypeIcons::~CPatternTypeIcons() { clear(); }

void CUICSewStitchSnapshot::CPatternTypeIcons::clear() {
    for (CIcon* icon : icons_) delete icon;
    icons_.clear();
}

void CUICSewStitchSnapshot::CPatternTypeIcons::addIcon(int32_t kind, UIF::IUIFBitmapProvider* provider) {
    if (provider == nullptr) return;
    // The first provider set for a kind stays; a later one is dropped and does not replace it.
    if (findIcon(kind) != nullptr) {
        // Taken and given back: an unreferenced provider goes.
        provider->retain();
        provider->release();
        return;
    }
    icons_.push_back(new CIcon(kind, provider));
}

UIF::IUIFBitmapProvider* CUICSewStitchSnapshot::CPatternTypeIcons::findIcon(int32_t kind) const {
    for (CIcon* icon : icons_)
        if (icon->kind() == kind) return icon->provider();
    return nullptr;
}

CUICSewStitchSnapshot::CActionSetPatternTypeIcon::CActionSetPatternTypeIcon(CPatternTypeIcons* icons, int32_t kind,
                                                                            UIF::IUIFBitmapProvider* provider)
    : icons_(icons), kind_(kind), provider_(provider) {
    TQX_CHECK(icons != nullptr);
    // The action holds its own reference, so it can be performed again even when the table did not
    // take the provider.
    if (provider_ != nullptr) provider_->retain();
}

CUICSewStitchSnapshot::CActionSetPatternTypeIcon::~CActionSetPatternTypeIcon() {
    if (provider_ != nullptr) provider_->release();
}

// The value passed in plays no part. Performing the action again finds the kind present and leaves
// the table as it is.
void CUICSewStitchSnapshot::CActionSetPatternTypeIcon::performWithValue(float) { icons_->addIcon(kind_, provider_); }

// ------------------------------------------------------------------ snapshot

CUICSewStitchSnapshot::CUICSewStitchSnapshot() : drawer_(new CDrawer(this)) { drawer_->retain(); }

CUICSewStitchSnapshot::~CUICSewStitchSnapshot() {
    drawer_->release();
    if (extentText_ != nullptr) extentText_->release();
    callbacks_.clear();
}

// Created on first request. The snapshot keeps the reference it takes here, and the caller
// receives a plain pointer without one of its own.
CUICSewStitchSnapshot::CTextProviderExtent* CUICSewStitchSnapshot::extentTextProvider() {
    if (extentText_ == nullptr) {
        extentText_ = new CTextProviderExtent(this);
        extentText_->retain();
    }
    return extentText_;
}

// The list holds plain pointers and owns none of them, so a callback has to be removed before it
// is destroyed. Adding twice lists it once, so one removal is enough; removing an unlisted one
// does nothing.
void CUICSewStitchSnapshot::registerCallback(ISewStitchSnapshotCB* callback, bool add) {
    if (callback == nullptr) return;
    if (add) {
        if (std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end())
            callbacks_.push_back(callback);
    } else {
        callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
    }
}

// The floor applies on reading only; the width is stored as given. Going from 4000 to 5000
// therefore counts as a change in setRangeWidth, although both read back as 5500.
int32_t CUICSewStitchSnapshot::rangeWidth() { return std::max(rangeWidth_, kSnapshotMinimumRangeWidth); }

bool CUICSewStitchSnapshot::setRangeWidth(int32_t width) {
    if (width == rangeWidth_) return false;
    TQX_CHECK(width > 0);
    rangeWidth_ = width;
    return true;
}

CUICSewStitchSnapshot::CPatternTypeIcons& CUICSewStitchSnapshot::patternTypeIcons() {
    // Built on first use and common to all snapshots, so an icon set through one action applies
    // everywhere.
    static CPatternTypeIcons icons;
    return icons;
}

CUICSewStitchSnapshot::CActionSetPatternTypeIcon* CUICSewStitchSnapshot::createSetPatternTypeIconAction(
    int32_t kind, UIF::IUIFBitmapProvider* provider) {
    return new CActionSetPatternTypeIcon(&patternTypeIcons(), kind, provider);
}

// Picks the first mapping that applies: sideways, fitted to the pattern, or the fixed range width
// with the pattern's start at an edge. The fixed scale may still change to a fit when the pattern
// runs out of the widget, and pinning to the top comes last.
void CUICSewStitchSnapshot::setupMapping(peg::PegThing* widget, CMapping& mapping) {
    const uint16_t style = widget->style();
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    getExtent(minX, maxX, minY, maxY, (style & kStyleChained) != 0, (style & kStyleAlwaysFit) != 0);

    const peg::PegRectangle client = widget->clientRect();
    // Depends on the style alone: a sideways style gets margin 2 even when the pattern cannot be
    // shown sideways and one of the later branches maps it.
    const int32_t margin = (style & (kStyleSidewaysAspect | kStyleSideways)) != 0 ? 2
                           : (style & kStyleMargin8) != 0                         ? 8
                                                                                  : 5;
    const int32_t left = client.left + margin;
    const int32_t top = client.top + margin;
    const int32_t right = client.right - margin;
    const int32_t bottom = client.bottom - margin;
    const int32_t innerWidth = right - left + 1;
    const int32_t range = rangeWidth();

    if (canShowSideways() && (style & (kStyleSidewaysAspect | kStyleSideways)) != 0) {
        mapping.fitSideways(minX, minY, maxX, maxY, left, top, right, bottom, (style & kStyleSidewaysAspect) != 0);
    } else if (((minX < -(range + 600) / 2 || maxX > (range + 600) / 2) && (style & kStyleNoAutoFit) == 0) ||
               (style & kStyleAlwaysFit) != 0) {
        // Reached for an always-fit style, or when the pattern goes beyond half the range plus 300
        // micrometres on either side. With a range of 9000 the limit is 4800, so an x of 4801
        // triggers the fit unless kStyleNoAutoFit forbids it.
        mapping.fit(minX, minY, maxX, maxY, left, top, right, bottom, true);
        // 20 % air, the model size rounded down to a multiple of a fifth of it in whole millimetres.
        int64_t h = mapping.modelWidth();
        // A model width of 12001 grows to 14401; a fifth of that is 2880, so the step is 2000 and
        // the result 14000. Coarse steps keep the scale from shifting with every small change of
        // the pattern.
        h = h + h / 5;
        // Below 5000 a fifth has no whole millimetre and the step would be 0; the 1 avoids that
        // division and leaves the size unrounded.
        const int64_t step = std::max<int64_t>((h / 5) / 1000 * 1000, 1);
        h = h / step * step;
        if (h > 0) {
            // The fit above keeps the aspect, so both model sides were equal; they must be changed
            // together or the picture is distorted.
            mapping.setModelWidth(clampToModel(h));
            mapping.setModelHeight(clampToModel(h));
        }
    } else {
        bool reverse = false;
        currentBool(SnapshotParameter::kSewPermanentReverseY, reverse);
        // The inner width stands for the whole range, for example 180 pixels for 9000 micrometres,
        // 50 per pixel. Model x 0 lies in the middle. The smallest y sits at the top or, when
        // reversed, the largest y at the bottom with the pattern reaching upwards.
        mapping.setRangePair(innerWidth, range);
        mapping.setScreenCentreX((left + right) / 2);
        mapping.setModelCentreX(0);
        mapping.setScreenCentreY(reverse ? bottom : top);
        mapping.setModelCentreY(reverse ? maxY : minY);
        if ((style & kStyleFitAtEnd) != 0) {
            // Fit when the pattern's far end leaves the widget.
            auto leaves = [&](int32_t modelY) {
                int32_t x = 0;
                int32_t y = modelY;
                mapping.mapToScreen(x, y);
                return reverse ? y < top : y > bottom;
            };
            // The extent is read again with other options and tested a second time, so the fixed
            // scale is given up only if that extent leaves the widget too.
            if (leaves(reverse ? minY : maxY)) {
                getExtent(minX, maxX, minY, maxY, false, true);
                if (leaves(reverse ? minY : maxY)) mapping.fit(minX, minY, maxX, maxY, left, top, right, bottom, true);
            }
        }
    }
    // Runs after all the branches because it replaces the vertical centres they set; the scale
    // they chose stays.
    if ((style & kStylePinTop) != 0) {
        mapping.setScreenCentreY(top);
        mapping.setModelCentreY(minY);
    }
}

void CUICSewStitchSnapshot::draw(peg::PegThing* widget) {
    const uint16_t style = widget->style();
    if ((style & kStyleOnlyForbidden) != 0 && (style & kStyleForbiddenShown) == 0) return;
    const bool noForbidden = (style & (kStyleSidewaysAspect | kStyleSideways | kStyleAlwaysFit)) != 0;
    // Fitted and sideways pictures never show forbidden areas. Otherwise they appear for patterns
    // without sideway motion, but under kStyleNoAutoFit the kStyleForbiddenShown bit alone
    // decides.
    bool forbidden = !noForbidden && !hasSidewayMotion();
    if ((style & kStyleNoAutoFit) != 0) forbidden = !noForbidden && (style & kStyleForbiddenShown) != 0;

    CMapping mapping;
    setupMapping(widget, mapping);
    // Painted from back to front: strips, grid, stitches. The shading comes last because it works
    // on the stitch pixels already there.
    if (forbidden) drawForbiddenAreas(widget, mapping);
    if ((style & kStyleOnlyForbidden) != 0) return;
    if ((style & kStyleGrid) != 0) drawGrid(widget, mapping, kSnapshotGridColour);
    drawStitches(mapping, widget, (style & kStyleAlwaysFit) != 0);
    shadeStitches(widget, false);
}

void CUICSewStitchSnapshot::drawWithView(peg::PegThing* widget, CUICSewStitchView* view) {
    if ((widget->style() & kStyleOnlyForbidden) != 0) return;
    // Has to precede the grid, which is drawn with the view's mapping.
    view->prepareMapping(widget, this);
    if (view->gridColor.isSet()) drawGrid(widget, view->mapping, view->gridColor.packed());
    bool fromParameters = false;
    // -1 means the view names no segment. While manual or tapering mode is active the current
    // element segment is lent to the view for this one drawing and taken back afterwards, so the
    // next drawing reads the parameters afresh.
    if (view->highlightSegment == -1) {
        bool manual = false;
        bool tapering = false;
        int32_t segment = 0;
        if (((currentBool(SnapshotParameter::kSewManualIsActive, manual) && manual) ||
             (currentBool(SnapshotParameter::kSewTaperingIsActive, tapering) && tapering)) &&
            currentLong(SnapshotParameter::kSewElementSegmentIndex, segment)) {
            view->highlightSegment = segment;
            fromParameters = true;
        }
    }
    drawInView(widget, view);
    if (fromParameters) view->highlightSegment = -1;
    // The bevel is left out while a transition runs.
    if (view->isTransitionRunning()) return;
    const UIF::CUIFColor* key = nullptr;
    if (view->frameStyle == 1)
        key = &view->stitchColor;
    else if (view->frameStyle == 2 && view->highlightColor.isSet())
        key = &view->highlightColor;
    peg::PegScreen* screen = peg::getPegScreen();
    if (key == nullptr || screen == nullptr) return;
    // The top byte is cleared so that 180 can take its place in the bevel's second colour.
    const uint32_t rgb = key->packed() & 0xFFFFFF;
    UIF::CUIFBitmapDrawer drawer(screen, widget->clientRect(), widget);
    drawer.bevel(rgb, (180u << 24) | rgb, 180u << 24);
}

void CUICSewStitchSnapshot::drawForbiddenAreas(peg::PegThing* widget, const CMapping& mapping) {
    const peg::PegRectangle client = widget->clientRect();
    const int32_t bandLeft = client.left + 5;
    const int32_t bandRight = client.right - 5;
    bool hasIcon = false;
    peg::PegPoint icon;
    std::vector<double> range;
    // A flat list of low and high pairs in millimetres, hence the factor 1000 further down.
    // Without the parameter nothing is drawn.
    if (!currentDoubleVector(SnapshotParameter::kAllowedNeedlePenetrationRange, range)) return;
    bool wanted = true;
    if (range.size() == 2) {
        const int64_t span = static_cast<int64_t>((range[1] - range[0]) * 1000);
        // A single pair matters only when narrower than the visible range: -4.5 to 4.5 spans 9000
        // and draws nothing at a range width of 9000. An empty needle bar range overrides this and
        // places the icon at the left edge.
        wanted = span < rangeWidth();
        std::vector<double> barRange;
        if (!wanted && currentDoubleVector(SnapshotParameter::kAllowedNeedleBarRange, barRange) && barRange.empty()) {
            wanted = true;
            hasIcon = true;
            icon = peg::PegPoint::of(bandLeft, client.top);
        }
    }
    if (!wanted) return;
    const uint32_t colour = forbiddenColour_;
    auto strip = [&](int32_t from, int32_t to) {
        fillRectangle(widget, peg::PegRectangle::of(from, client.top, to, client.bottom), colour);
        if (!hasIcon) {
            hasIcon = true;
            icon = peg::PegPoint::of(from, client.top);
        }
    };
    // Fills the gaps between the allowed pairs, which must be in ascending order. In a band from 5
    // to 195, pairs at 40-90 and 120-160 leave strips 5-40, 90-120 and 160-195. An empty list
    // fills the whole band; an unpaired last value is ignored.
    int32_t previous = bandLeft;
    for (size_t i = 0; i + 1 < range.size(); i += 2) {
        int32_t low = static_cast<int32_t>(range[i] * 1000);
        int32_t high = static_cast<int32_t>(range[i + 1] * 1000);
        int32_t y = 0;
        mapping.mapToScreen(low, y);
        // Reset because the mapping call above overwrote y with a screen coordinate.
        y = 0;
        mapping.mapToScreen(high, y);
        if (low > previous) strip(previous, low);
        previous = high;
    }
    if (previous < bandRight) strip(previous, bandRight);
    // One icon for all strips, at the first one drawn unless its place was set earlier; a widget
    // showing only the forbidden areas gets none.
    if (hasIcon && (widget->style() & kStyleOnlyForbidden) == 0) {
        if (gForbiddenFootRange == nullptr) {
            gForbiddenFootRange = new UIF::CUIFLoadableBitmapProvider("forbiddenfootrange", nullptr);
            gForbiddenFootRange->setTransparentColor(255, 255, 255);
            gForbiddenFootRange->retain();
        }
        if (const peg::PegBitmap* bitmap = gForbiddenFootRange->pegBitmap())
            UIF::screenDrawBitmap(widget, peg::PegPoint::of(icon.x + 2, icon.y + 2).packed(), bitmap, false);
    }
}

void CUICSewStitchSnapshot::drawGrid(peg::PegThing* widget, const CMapping& mapping, uint32_t colour) {
    const peg::PegRectangle client = widget->clientRect();
    const peg::PegColourSet set = colourSet(colour, false);
    auto screenX = [&](int64_t modelX) {
        int32_t x = clampToModel(modelX);
        int32_t y = 0;
        mapping.mapToScreen(x, y);
        return x;
    };
    auto screenY = [&](int64_t modelY) {
        int32_t x = 0;
        int32_t y = clampToModel(modelY);
        mapping.mapToScreen(x, y);
        return y;
    };
    auto vertical = [&](int32_t x) { UIF::screenDrawLine(widget, x, client.top, x, client.bottom, set, 1); };
    auto horizontal = [&](int32_t y) { UIF::screenDrawLine(widget, client.left, y, client.right, y, set, 1); };
    // Each walk stops at the edge or when the mapping no longer moves (a flat scale).
    for (int64_t m = 0, last = INT32_MIN; m <= INT32_MAX; m += kSnapshotGridStep) {
        const int32_t x = screenX(m);
        if (x >= client.right || x == last) break;
        vertical(x);
        last = x;
    }
    for (int64_t m = -kSnapshotGridStep, last = INT32_MIN; m >= INT32_MIN; m -= kSnapshotGridStep) {
        const int32_t x = screenX(m);
        if (x <= client.left || x == last) break;
        vertical(x);
        last = x;
    }
    for (int64_t m = 0, last = INT32_MIN; m >= INT32_MIN; m -= kSnapshotGridStep) {
        const int32_t y = screenY(m);
        if (y <= client.top || y == last) break;
        horizontal(y);
        last = y;
    }
    for (int64_t m = kSnapshotGridStep, last = INT32_MIN; m <= INT32_MAX; m += kSnapshotGridStep) {
        const int32_t y = screenY(m);
        if (y >= client.bottom || y == last) break;
        horizontal(y);
        last = y;
    }
}

// Both effects look for pixels of stitchColour_, so it must still hold the colour the stitches
// were drawn with. A bevel for a stored picture uses the stronger value 230 instead of 160.
void CUICSewStitchSnapshot::relief(UIF::CUIFBitmapDrawer& drawer, bool shadow, bool image) {
    const uint32_t key = stitchColour_;
    if (shadow)
        drawer.bevel(key, (180u << 24) | key, (image ? 230u : 160u) << 24);
    else
        drawer.outlineAround(key, 0x0000FF, 0xFFFFFF, 0x00DD00, 0xF0F0F0, 0xA0A0A0);
}

void CUICSewStitchSnapshot::shadeStitches(peg::PegThing* widget, bool image) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    peg::PegRectangle rect = widget->clientRect();
    const bool shadow = (widget->style() & kStyleNoAutoFit) != 0;
    if (!shadow) {
        if (auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget)) {
            UIF::CUIFVisualAspect* aspect = uifWidget->currentAspect();
            // Keeps the outline effect 3 pixels away from the edges, where the aspect's frame
            // lies.
            if (aspect != nullptr && aspect->frameKind() != 1)
                rect = peg::PegRectangle::of(rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3);
        }
    }
    UIF::CUIFBitmapDrawer drawer(screen, rect, widget);
    relief(drawer, shadow, image);
}

// ------------------------------------------------------------------ pictures

CUICSewStitchSnapshot::CThumbnailTexts CUICSewStitchSnapshot::thumbnailTexts() {
    auto printed = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        return std::string(text);
    };
    CThumbnailTexts texts;
    double value = 0;
    if (currentDouble(SnapshotParameter::kSewPatternOverallWidth, value)) texts.width = printed(value);
    int32_t lengthType = 0;
    currentLong(SnapshotParameter::kSewShowLengthType, lengthType);
    // The length is given only for types 0 and 2; lengthType starts at 0, so that is also the
    // default.
    if ((lengthType == 0 || lengthType == 2) && currentDouble(SnapshotParameter::kSewPatternOverallLength, value))
        texts.length = printed(value);
    bool manual = false;
    int32_t lengthControl = 0;
    // Manual mode takes precedence: its label hides whatever the length control mode would say.
    if (currentBool(SnapshotParameter::kSewManualIsActive, manual) && manual) {
        texts.label = "man";
    } else if (currentLong(SnapshotParameter::kSewLengthControlMode, lengthControl)) {
        if (lengthControl == 1 || lengthControl == 5) {
            texts.label = "auto";
            double cutting = 0;
            if (currentDouble(SnapshotParameter::kSewPatternCuttingSpaceLength, cutting)) {
                // Rounded to half millimetres.
                const int64_t hundredths = (static_cast<int64_t>(cutting * 100) + 25) / 50 * 50;
                texts.length = printed(static_cast<double>(hundredths) / 100);
            }
        } else if (lengthControl == 2 || lengthControl == 3) {
            texts.label = "auto123";
            texts.labelFont = 0;
        }
    }
    return texts;
}

MMU::CRcPtr<PARI::CParameter> CUICSewStitchSnapshot::renderPicture(const CMapping& mapping, int32_t width,
                                                                   int32_t height, uint16_t style,
                                                                   const std::function<void(UIF::CUIFWidget&)>& texts) {
    peg::PegScreen* screen = peg::getPegScreen();
    // Returns an empty pointer before anything is allocated, so there is nothing to free on this
    // path or when the bitmap cannot be created.
    if (screen == nullptr || width <= 0 || height <= 0) return {};
    // Never put on screen; it gives the drawing code a widget with the picture's size and style
    // bits.
    UIF::CUIFPanel panel(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), 0, style);
    panel.setValue(-1);
    peg::PegBitmap* bitmap = screen->createBitmap(width, height, true);
    if (bitmap == nullptr) return {};
    screen->beginDrawToBitmap(&panel, bitmap);
    screen->beginDraw(&panel);
    fillRectangle(&panel, peg::PegRectangle::sized(0, 0, width, height), kSnapshotPictureGrey);
    // Swapped for the duration of the drawing, since relief() reads the colour from this member.
    // It must be put back, or the next screen drawing would use the picture's dark ink.
    const uint32_t viewInk = stitchColour_;
    stitchColour_ = kStoredPictureInk;
    drawStitches(mapping, &panel, true);
    {
        UIF::CUIFBitmapDrawer drawer(bitmap);
        // The relief comes before the grey turns white, so it works against the grey background.
        // The block ends this drawer before the texts are drawn.
        relief(drawer, (style & kStyleNoAutoFit) != 0, true);
        drawer.replaceColor(kSnapshotPictureGrey, 0xFFFFFF);
    }
    stitchColour_ = viewInk;
    // Drawn after the relief on purpose: the thumbnail's texts share the stitches' ink and would
    // otherwise be shaded like stitches.
    texts(panel);
    screen->endDraw();
    screen->endDrawToBitmap(bitmap);
    MMU::CRcPtr<PARI::CParameter> picture =
        UICUtil::pictureParameter(static_cast<uint16_t>(SnapshotParameter::kTqxThumbnail), bitmap, true);
    // Only after the parameter has been made from the bitmap.
    screen->freeBitmap(bitmap);
    return picture;
}

MMU::CRcPtr<PARI::CParameter> CUICSewStitchSnapshot::createThumbnailParameter(int32_t width, int32_t height) {
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    getExtent(minX, maxX, minY, maxY, false, true);
    CMapping mapping;
    // Fits the stitches into the left part and leaves the rest to the texts. At width 120 they
    // span x 5 to 46, and the texts start at 120 * 5 / 12 + 10 = 60.
    mapping.fit(minX, minY, maxX, maxY, 5, 2, width / 3 + 6, height - 4, true);
    const CThumbnailTexts texts = thumbnailTexts();
    // kStyleNoAutoFit is set here so that relief() bevels the stitches instead of outlining them.
    return renderPicture(mapping, width, height, kStyleAlwaysFit | kStyleNoAutoFit, [&](UIF::CUIFWidget& panel) {
        const peg::PegColourSet colour{kStoredPictureInk, kStoredPictureInk, peg::kFillNone};
        const int32_t x = width * 5 / 12 + 10;
        const peg::PegFont* font = UIF::getFont(texts.font);
        auto draw = [&](const std::string& text, int32_t y, const peg::PegFont* f) {
            if (!text.empty()) panel.drawTextString(text.c_str(), peg::PegPoint::of(x, y), colour, f);
        };
        const int32_t fontHeight = panel.screenTextHeight("0", font);
        // With a label there are three rows: width at the top, label in the middle, length at the
        // bottom. An empty text leaves its row blank and moves no other.
        if (!texts.label.empty()) {
            const peg::PegFont* labelFont = UIF::getFont(texts.labelFont);
            draw(texts.width, 2, font);
            draw(texts.label, (height - panel.screenTextHeight(texts.label.c_str(), labelFont)) / 2, labelFont);
            draw(texts.length, height - fontHeight, font);
        } else {
            // One text is centred in each half, moved a pixel towards the middle. At height 50 and
            // font height 14 they start at y 6 and 29.
            draw(texts.width, (height / 2 - fontHeight) / 2 + 1, font);
            draw(texts.length, height / 2 + (height / 2 - fontHeight) / 2 - 1, font);
        }
    });
}

// A picture of the stitches alone, one pixel in from the edge. The caller decides on sideways;
// canShowSideways() is not asked. Style 0 makes relief() outline the stitches.
MMU::CRcPtr<PARI::CParameter> CUICSewStitchSnapshot::createImageParameter(int32_t width, int32_t height, bool sideways,
                                                                          bool keepAspect) {
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    getExtent(minX, maxX, minY, maxY, false, true);
    CMapping mapping;
    if (sideways)
        mapping.fitSideways(minX, minY, maxX, maxY, 1, 1, width - 2, height - 2, keepAspect);
    else
        mapping.fit(minX, minY, maxX, maxY, 1, 1, width - 2, height - 2, keepAspect);
    return renderPicture(mapping, width, height, 0, [](UIF::CUIFWidget&) {});
}

}  // namespace UICSew
