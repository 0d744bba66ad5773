/*
 * Turns announcements of machine items and hoop positions into a list of stitch points and paints
 * them around the needle. CPFEObserver objects pass item values to the observer, which sums feed
 * and hoop movement until the needle goes down and then stores the sums as a new point. redraw
 * notifies the CFabric model, and painting comes back through its CDrawer into draw. Pointer
 * events arrive through three action objects and serve both dragging and measuring. Widgets may
 * outlive the observer, so the destructor detaches these helpers before it releases them. Pointer
 * input and fabric item changes are ignored until getFabric has made the model.
 */
#include "uicsim/csimfabricobserver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "peg/pegconstants.h"
#include "peg/pegfont.h"
#include "peg/pegthing.h"
#include "uicsim/simvalues.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICSim {

namespace {
// Process-wide drawer switches, used on the UI thread only.
bool blackOnWhite = true;
bool showMeasurement = true;
// The surface's fabric within the widget (left, top, width, height); no width: the whole widget.
int32_t surfaceLeft = 0;
int32_t surfaceTop = 0;
int32_t surfaceWidth = 0;
int32_t surfaceHeight = 0;

constexpr peg::PegColour kBlack = 0x000000;
constexpr peg::PegColour kWhite = 0xFFFFFF;
constexpr peg::PegColour kGreen = 0x00FF00;
constexpr peg::PegColour kBlue = 0x0000BF;
// Tested against the widget's status in draw: the measurement is painted only when this bit is set
// and showMeasurement is on.
constexpr uint16_t kStatusMeasuring = 0x0100;

// Ties an item number, as used in the switches below, to the name its observer subscribes to.
struct ItemName {
    int32_t item;
    const char* name;
};
// In the order the observers are made.
constexpr ItemName kItems[] = {
    {CSimFabricObserver::kNeedleBar, "NeedleBar"},           {CSimFabricObserver::kFeedDogZ, "FeedDogZPosition"},
    {CSimFabricObserver::kFeedDogX, "FeedDogXPosition"},     {CSimFabricObserver::kFeedDogY, "FeedDogYPosition"},
    {CSimFabricObserver::kNeedlePosition, "NeedlePosition"}, {CSimFabricObserver::kFabricX, "FabricPositionX"},
    {CSimFabricObserver::kFabricY, "FabricPositionY"}};

peg::PegColourSet colours(peg::PegColour line, peg::PegColour fill, uint8_t flags) {
    peg::PegColourSet set;
    peg::drawColorSet(set, line, fill, flags);
    return set;
}

// Both edges belong to the rectangle: with left 0 and right 9, x = 9 is in and x = 10 is out.
bool inside(const peg::PegRectangle& r, int32_t x, int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool clipped(const peg::PegRectangle& r, float& x1, float& y1, float& x2, float& y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // The part to keep runs from t0 to t1, as fractions of the segment. Each pair of p and q is
    // one edge: with a negative p the line enters there and may raise t0, with a positive p it
    // leaves and may lower t1. For left 0, right 10 and a level line from x = -10 to 10, the left
    // edge gives t = -10 / -20 = 0.5, so the line starts at x = 0.
    float t0 = 0;
    float t1 = 1;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {x1 - static_cast<float>(r.left), static_cast<float>(r.right) - x1,
                        y1 - static_cast<float>(r.top), static_cast<float>(r.bottom) - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // Parallel to this edge, so there is no crossing to divide for: the line is either
            // wholly beyond the edge or not limited by it.
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    // The start is copied because x1 and y1 are overwritten before the end is worked out from
    // them.
    const float sx = x1;
    const float sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

// A line of the fabric, the part of it inside the rectangle.
void clippedLine(UIF::CUIFWidget* widget, const peg::PegRectangle& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 const peg::PegColourSet& colour) {
    float ax = static_cast<float>(x1);
    float ay = static_cast<float>(y1);
    float bx = static_cast<float>(x2);
    float by = static_cast<float>(y2);
    if (!clipped(r, ax, ay, bx, by)) return;
    UIF::screenDrawLine(widget, toPixel(std::lround(ax)), toPixel(std::lround(ay)), toPixel(std::lround(bx)),
                        toPixel(std::lround(by)), colour, 1);
}
}  // namespace

// --- item observers

CSimFabricObserver::CPFEObserver::CPFEObserver(const std::string& itemName, int32_t item, CSimFabricObserver* owner)
    : itemName_(itemName), item_(item), owner_(owner) {
    CMsgPFEItemValueChangedReceiver::subscribe(itemName_);
    setItemFilter(itemName_);
}

// Ends the subscription under the name kept since the constructor.
CSimFabricObserver::CPFEObserver::~CPFEObserver() { CMsgPFEItemValueChangedReceiver::subscribe(itemName_, false); }

void CSimFabricObserver::CPFEObserver::onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) {
    owner_->onItemValueChanged(item_, message.getValue());
}

void CSimFabricObserver::CPFEObserver::onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) {
    // An announcement with factor 0 is dropped, so the stored start value stays as it was.
    if (message.getFactor() != 0) owner_->onItemInitialized(item_, message.getValue());
}

// --- model and drawer

CSimFabricObserver::CFabric::~CFabric() { UIF::exchangeRetained(drawer_, static_cast<CDrawer*>(nullptr)); }

// Makes the drawer on first use and keeps a reference to it. After detach owner_ is null, so a
// drawer made then paints nothing.
UIF::IUIFBitmapProvider* CSimFabricObserver::CFabric::bitmap() {
    if (drawer_ == nullptr) UIF::exchangeRetained(drawer_, new CDrawer(owner_));
    return drawer_;
}

// The model and its drawer each hold a raw pointer to the observer, so both have to drop it.
void CSimFabricObserver::CFabric::detach() {
    owner_ = nullptr;
    if (drawer_ != nullptr) drawer_->detach();
}

void CSimFabricObserver::CFabric::setValue(float) {
    if (owner_ != nullptr) owner_->clear();
}

// pegBitmap returns null, so the picture is painted straight into the thing.
void CSimFabricObserver::CFabric::CDrawer::drawMissing(peg::PegThing* thing) {
    if (observer_ != nullptr) observer_->draw(thing);
}

// The handler takes 16-bit coordinates, hence toPixel. Once detached, the action ignores the
// event; the two button actions work the same way.
void CSimFabricObserver::CActionPointerMoved::performAt(peg::PegThing*, int32_t x, int32_t y) {
    if (observer_ != nullptr) observer_->onPointerMoved(toPixel(x), toPixel(y));
}

void CSimFabricObserver::CActionLBPressed::performAt(peg::PegThing*, int32_t x, int32_t y) {
    if (observer_ != nullptr) observer_->onLBPressed(toPixel(x), toPixel(y));
}

void CSimFabricObserver::CActionLBReleased::performAt(peg::PegThing*, int32_t x, int32_t y) {
    if (observer_ != nullptr) observer_->onLBReleased(toPixel(x), toPixel(y));
}

// --- observer

CSimFabricObserver::CSimFabricObserver() {
    // The vector owns these observers, and the destructor deletes them.
    for (const ItemName& item : kItems) observers_.push_back(new CPFEObserver(item.name, item.item, this));
    UIF::exchangeRetained(moved_, new CActionPointerMoved(this));
    UIF::exchangeRetained(pressed_, new CActionLBPressed(this));
    UIF::exchangeRetained(released_, new CActionLBReleased(this));
}

CSimFabricObserver::~CSimFabricObserver() {
    // The item observers go first, so that no item message reaches this object while the rest is
    // taken down.
    for (CPFEObserver* observer : observers_) delete observer;
    observers_.clear();
    // The frame's widgets may hold these longer than the observer lives.
    if (fabric_ != nullptr) fabric_->detach();
    moved_->detach();
    pressed_->detach();
    released_->detach();
    UIF::exchangeRetained(fabric_, static_cast<CFabric*>(nullptr));
    UIF::exchangeRetained(moved_, static_cast<CActionPointerMoved*>(nullptr));
    UIF::exchangeRetained(pressed_, static_cast<CActionLBPressed*>(nullptr));
    UIF::exchangeRetained(released_, static_cast<CActionLBReleased*>(nullptr));
    // fabric_ is null by now, so the redraw inside clear notifies nobody.
    clear();
}

void CSimFabricObserver::setBlackOnWhite(bool on) { blackOnWhite = on; }
bool CSimFabricObserver::isBlackOnWhite() { return blackOnWhite; }
void CSimFabricObserver::setShowMeasurement(bool on) { showMeasurement = on; }
bool CSimFabricObserver::isShowingMeasurement() { return showMeasurement; }
// Shared by every observer in the process. Nothing is redrawn here: the new area counts from the
// next draw.
void CSimFabricObserver::setSurfaceArea(int32_t left, int32_t top, int32_t width, int32_t height) {
    surfaceLeft = left;
    surfaceTop = top;
    surfaceWidth = width;
    surfaceHeight = height;
}

CSimFabricObserver::CFabric* CSimFabricObserver::getFabric() {
    if (fabric_ == nullptr) UIF::exchangeRetained(fabric_, new CFabric(this));
    return fabric_;
}

float CSimFabricObserver::getNeedlePosition() const { return toFloat(needlePosition_); }

// Fills the outputs even when it returns false, because draw reads the first point from them to
// choose its prompt. A point counts as unset only when both coordinates are 0, so (0, 5) is a set
// point.
bool CSimFabricObserver::getMeasurePoints(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const {
    x1 = firstX_;
    y1 = firstY_;
    x2 = secondX_;
    y2 = secondY_;
    return (firstX_ != 0 || firstY_ != 0) && (secondX_ != 0 || secondY_ != 0);
}

// Zero coordinates stand for unset points, so this takes onLBPressed back to its first step.
void CSimFabricObserver::clearMeasurement() {
    secondFixed_ = false;
    firstX_ = firstY_ = secondX_ = secondY_ = 0;
}

// The last known feed dog, hoop and fabric positions stay, so the next change still adds only its
// own step.
void CSimFabricObserver::clear() {
    points_.clear();
    clearMeasurement();
    redraw();
}

// Before getFabric there is no model to notify; the state is then just stored.
void CSimFabricObserver::redraw() {
    if (fabric_ != nullptr) fabric_->notifyObservers();
}

void CSimFabricObserver::onItemValueChanged(int32_t item, double v) {
    // A NaN or an infinity would spread through the sums into the stored points, so it is dropped
    // before it touches any state.
    if (!std::isfinite(v)) return;
    switch (item) {
        case kFeedDogX:
            // Movement counts only while the feed dog's height is 0 or more, but the position is
            // stored either way, which leaves the return stroke out. X going from 0 to 2 at height
            // 1 and back to 0 at height -1 leaves a sum of 2.
            if (feedDogZ_ >= 0) feedMoveX_ += v - feedDogX_;
            feedDogX_ = v;
            break;
        case kFeedDogY:
            if (feedDogZ_ >= 0) feedMoveY_ += v - feedDogY_;
            feedDogY_ = v;
            break;
        case kFeedDogZ:
            feedDogZ_ = toFloat(v);
            break;
        case kNeedleBar: {
            const bool down = v <= 0.5;
            // Only a change of state goes on, so repeated low values while the needle is down add
            // no second stitch.
            if (down == needleDown_) return;
            needleDown_ = down;
            if (down) {
                // The total includes the hoop's share, which is also stored on its own. With feed
                // 2 and hoop 3 the point holds 5 and 3, and the drawer gets the fabric's part back
                // as 5 - 3 = 2.
                const float dx = toFloat(toFloat(feedMoveX_) + toFloat(hoopMoveX_));
                const float dy = toFloat(toFloat(feedMoveY_) + toFloat(hoopMoveY_));
                points_.emplace_front(toFloat(needlePosition_), dx, dy, toFloat(hoopMoveX_), toFloat(hoopMoveY_));
                // The sums start again, so the next point holds only what moves after this one.
                // Beyond kMaxStitchPoints the oldest points drop off the back.
                feedMoveX_ = feedMoveY_ = hoopMoveX_ = hoopMoveY_ = 0;
                while (points_.size() > kMaxStitchPoints) points_.pop_back();
            }
            redraw();
            break;
        }
        case kNeedlePosition:
            needlePosition_ = v;
            redraw();
            break;
        case kFabricX:
        case kFabricY: {
            if (fabric_ == nullptr) return;
            double& last = item == kFabricX ? fabricX_ : fabricY_;
            // A fabric step is multiplied by 1000 and goes into the newest point at once, without
            // waiting for a stitch: from 0 to 0.002 adds 2. If there is no point yet, one is made
            // at needle position 0 to carry it.
            const float d = toFloat((v - last) * 1000.0);
            if (points_.empty()) {
                points_.emplace_front(0.0f, item == kFabricX ? d : 0.0f, item == kFabricX ? 0.0f : d);
            } else {
                float& movement = item == kFabricX ? points_.front().xMovement : points_.front().yMovement;
                movement = toFloat(static_cast<double>(movement) + d);
            }
            redraw();
            last = v;
            break;
        }
        default:
            break;
    }
}

// Sets the positions that later changes are measured from, without adding movement. A needle that
// starts out down leaves no stitch point.
void CSimFabricObserver::onItemInitialized(int32_t item, double v) {
    if (!std::isfinite(v)) return;
    switch (item) {
        case kFeedDogX:
            feedDogX_ = v;
            break;
        case kFeedDogY:
            feedDogY_ = v;
            break;
        case kFeedDogZ:
            feedDogZ_ = v;
            break;
        case kNeedleBar:
            needleDown_ = v <= 0.5;
            redraw();
            break;
        case kNeedlePosition:
            needlePosition_ = v;
            redraw();
            break;
        case kFabricX:
            fabricX_ = v;
            break;
        case kFabricY:
            fabricY_ = v;
            break;
        default:
            break;
    }
}

void CSimFabricObserver::onMsgEBYHoopStatus(const EBYI::CMsgEBYHoopStatus& message) {
    // Positions are divided by 10 and negated, as the sums describe how the stitches shift.
    // Starting from 0, a position of 50 gives x = -5 and adds -5; a following 30 gives -3 and adds
    // 2, so the sum is -3.
    const double x = -static_cast<double>(message.getPosInHoopX()) / 10.0;
    const double y = -static_cast<double>(message.getPosInHoopY()) / 10.0;
    hoopMoveX_ += x - hoopX_;
    hoopMoveY_ += y - hoopY_;
    hoopX_ = x;
    hoopY_ = y;
    redraw();
}

float CSimFabricObserver::hoopScale(float s, float rx, float up, float down) const {
    // Where each point lies from the needle: the fabric's share (fx, fy) and the hoop's (hx, hy),
    // the newest point moved on by where the hoop has been sent since it was sewn.
    double fx = 0, fy = 0;
    double hx = hoopMoveX_, hy = hoopMoveY_;
    double scale = s;
    for (const CStitchPoint& point : points_) {
        // The point at (fx + hx, fy + hy) millimetres: s * f + k * h must stay within the room; a
        // point that the fabric alone has carried out of it leaves the scale as it is.
        const auto fit = [&](double f, double h, double low, double high) {
            // The sign of h picks the side the hoop pushes towards. With s = 9, f = 2, h = 20 and
            // 100 pixels of room, 100 - 18 = 82 are left and the scale drops to 82 / 20 = 4.1;
            // with h = -20 there are 118 left, which gives 5.9.
            const double room = h > 0 ? high - static_cast<double>(s) * f : low + static_cast<double>(s) * f;
            if (h != 0 && room > 0) scale = std::min(scale, room / std::abs(h));
        };
        fit(fx, hx, rx, rx);
        // Positive y points up, as draw subtracts it from the needle's row, so the room above is
        // the high side.
        fit(fy, hy, down, up);
        // Added after the test, because a point's movement shifts only the points older than
        // itself. draw walks the list in the same way, and the two have to agree.
        fx += static_cast<double>(point.xMovement - point.hoopXMovement);
        fy += static_cast<double>(point.yMovement - point.hoopYMovement);
        hx += static_cast<double>(point.hoopXMovement);
        hy += static_cast<double>(point.hoopYMovement);
    }
    return scale > 0 ? toFloat(scale) : 0.0f;
}

void CSimFabricObserver::onLBPressed(int16_t x, int16_t y) {
    if (fabric_ == nullptr) return;
    dragging_ = true;
    pointerX_ = x;
    pointerY_ = y;
    // Clicks go round in three steps: the first sets the first point, the second fixes the second
    // point, and the third clears both.
    if (firstX_ == 0 && firstY_ == 0) {
        secondFixed_ = false;
        firstX_ = x;
        firstY_ = y;
        return;
    }
    if (!secondFixed_) {
        secondFixed_ = true;
        secondX_ = x;
        secondY_ = y;
    } else {
        clearMeasurement();
    }
    redraw();
}

void CSimFabricObserver::onLBReleased(int16_t, int16_t) {
    if (fabric_ == nullptr) return;
    dragging_ = false;
}

void CSimFabricObserver::onPointerMoved(int16_t x, int16_t y) {
    if (fabric_ == nullptr) return;
    if (dragging_) {
        if (!needleDown_) {
            // A drag of 12 pixels asks for 12 / 6000 = 0.002 more than the last known position.
            // fabricX_ itself changes only when the item reports back. Y is reversed because
            // screen rows grow downwards.
            send("FabricPositionX", (x - pointerX_) * kDragFactor + fabricX_);
            send("FabricPositionY", (pointerY_ - y) * kDragFactor + fabricY_);
            pointerX_ = x;
            pointerY_ = y;
        }
        // A press that stays on a measuring point keeps the measurement; moving away from it makes
        // it a drag and drops the points.
        if ((x == firstX_ && y == firstY_) || (x == secondX_ && y == secondY_)) return;
        clearMeasurement();
        return;
    }
    // Until the second click the second point follows the pointer, so the distance is shown live.
    if (!secondFixed_ && (firstX_ != 0 || firstY_ != 0)) {
        secondX_ = x;
        secondY_ = y;
        redraw();
    }
}

void CSimFabricObserver::draw(peg::PegThing* thing) {
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
    if (widget == nullptr) return;
    const peg::PegRectangle whole = widget->realRect();
    const int32_t h = whole.bottom - whole.top + 1;
    // The needle's row lies a third of the height above the bottom: for rows 0 to 299, h is 300
    // and y0 is 299 - 100 = 199.
    const int32_t y0 = whole.bottom - h / 3;
    const float c = static_cast<float>(whole.left + whole.right) / 2.0f;
    const float s = widget->value() > 0 ? widget->value() : kDefaultScale;
    peg::PegRectangle r = whole;
    if (surfaceWidth > 0 && surfaceHeight > 0) {
        const peg::PegRectangle fabric = whole.intersect(peg::PegRectangle::sized(
            int64_t{whole.left} + surfaceLeft, int64_t{whole.top} + surfaceTop, surfaceWidth, surfaceHeight));
        // An area that lies wholly outside the widget is ignored, and r stays the whole widget.
        if (!fabric.isEmpty()) r = fabric;
    }
    // The smaller half width is used, as one value has to serve both left and right. One pixel is
    // kept free on each side.
    const float hs = hoopScale(s, std::min(c - static_cast<float>(r.left), static_cast<float>(r.right) - c) - 1,
                               static_cast<float>(y0 - r.top - 1), static_cast<float>(r.bottom - y0 - 1));

    const peg::PegColourSet line = colours(blackOnWhite ? kBlack : kWhite, 0, peg::kFillNone);
    const peg::PegColourSet dot =
        blackOnWhite ? colours(kWhite, kWhite, peg::kFillPlain) : colours(kBlack, kBlack, peg::kFillPlain);
    // The hoop may have been sent on since the newest stitch (to a place of its own at a design's
    // end, where no stitch follows): the newest stitch stands that far from the needle. The feed
    // dog's transport shows with the next stitch.
    float ox = toFloat(static_cast<double>(hs) * hoopMoveX_);
    float oy = toFloat(static_cast<double>(hs) * hoopMoveY_);
    int32_t px = 0;
    int32_t py = 0;
    int32_t fx = 0;
    int32_t fy = 0;
    bool first = true;
    for (const CStitchPoint& point : points_) {
        const int32_t x = toPixel(c + ox + s * point.needlePosition);
        const int32_t y = toPixel(static_cast<float>(y0) - oy);
        // Prepares the offset for the next older point. With s = 9, hs = 4, a movement of 5 and a
        // hoop share of 3, it grows by 9 * 2 + 4 * 3 = 30 pixels.
        ox = toFloat(static_cast<double>(ox) + static_cast<double>(s) * (point.xMovement - point.hoopXMovement) +
                     static_cast<double>(hs) * point.hoopXMovement);
        oy = toFloat(static_cast<double>(oy) + static_cast<double>(s) * (point.yMovement - point.hoopYMovement) +
                     static_cast<double>(hs) * point.hoopYMovement);
        if (first) {
            fx = x;
            fy = y;
            first = false;
        } else {
            // The line to the older point comes first and the newer point's dot after it, so the
            // dot stays on top.
            clippedLine(widget, r, px, py, x, y, line);
            if (inside(r, px, py)) widget->screenDrawRectangle(peg::PegRectangle::of(px, py, px, py), dot, 0);
        }
        px = x;
        py = y;
    }
    const int32_t nx = toPixel(c + s * getNeedlePosition());
    const int32_t ny = y0;
    if (!points_.empty()) {
        // Joins the newest stitch to the needle, then paints its dot again because this line runs
        // over it.
        clippedLine(widget, r, fx, fy, nx, ny, colours(kGreen, kGreen, peg::kFillNone));
        if (inside(r, fx, fy)) widget->screenDrawRectangle(peg::PegRectangle::of(fx, fy, fx, fy), dot, 0);
    }
    // The mark reaches 4 pixels each way with the needle up and 3 with it down.
    if (!needleDown_)
        widget->screenDrawEllipse(peg::PegRectangle::of(nx - 4, ny - 4, nx + 4, ny + 4),
                                  colours(kBlue, kGreen, peg::kFillPlain), 1);
    else
        widget->screenDrawEllipse(peg::PegRectangle::of(nx - 3, ny - 3, nx + 3, ny + 3),
                                  colours(kBlack, kWhite, peg::kFillPlain), 1);

    if ((peg::pegThingStatus(widget) & kStatusMeasuring) == 0 || !showMeasurement) return;
    const peg::PegColourSet blue = colours(kBlue, kBlue, peg::kFillNone);
    const peg::PegPoint at = peg::PegPoint::of(int64_t{r.left} + 10, int64_t{r.bottom} - 20);
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    char text[80];
    // Pixels are divided by the fabric's scale s, not by hs: 90 pixels at scale 9 read 10.00. With
    // no complete pair, the first point decides which prompt is shown.
    if (getMeasurePoints(x1, y1, x2, y2)) {
        UIF::screenDrawLine(widget, x1, y1, x2, y2, blue, 1);
        std::snprintf(text, sizeof text, "dX=%.2f, dY=%.2f", std::abs(x1 - x2) / static_cast<double>(s),
                      std::abs(y1 - y2) / static_cast<double>(s));
    } else if (x1 == 0 && y1 == 0) {
        std::snprintf(text, sizeof text, "Click to measure");
    } else {
        std::snprintf(text, sizeof text, "Click next point");
    }
    widget->drawTextString(text, at, blue, peg::kitFont16());
}

}  // namespace UICSim
