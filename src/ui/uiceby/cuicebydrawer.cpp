/*
 * Shows the combined embroidery design in widgets and turns touches on them into design moves,
 * selections, zooming and panning. Drawing and touch on a widget share one computed mapping
 * between design units and screen pixels: a named view bound to the widget supplies its own,
 * otherwise the widget's style bits and value and the drawer's mode decide. Models and actions
 * handed out hold a link that the drawer or view sets to null when it dies, so they may outlive it
 * and then do nothing. Creation makes the drawer retain itself and its models until termination,
 * so the two belong in pairs. The last visible area is a single value shared by all views: zooming
 * or panning one view changes what other widgets frame in red.
 */
#include "uiceby/cuicebydrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uepi/icombineddesign.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICEby {

#define TQX_CHECK_DRAWER(cond) TQX_CHECK_AS(cond, "uiceby/cuicebydrawer")

namespace {

constexpr peg::PegColour kMarkBlack = 0x000000;
constexpr peg::PegColour kMarkWhite = 0xFFFFFF;
constexpr peg::PegColour kMarkRed = 0xFF0000;
// Half the side of the reference marker in screen pixels: a marker at x = 100 reaches from 88 to
// 112.
constexpr int32_t kMarkerHalf = 12;
// How far, in design units, a fitted extent may reach beyond the hoop on each side.
constexpr int32_t kHoopSlack = 200;
// Pixels of the hoop that CView::pan keeps inside the widget at each border.
constexpr int32_t kPanMargin = 150;

// Held in design units, so that a widget with another mapping can show it. The views write it and
// draw() reads it.
CUICEbyDrawer::CView::CArea gVisibleArea;

// A widget that is no CUIFWidget counts as 0, which lets computeMapping fall back to the drawer's
// mode.
float widgetValue(peg::PegThing* widget) {
    const auto* uif = dynamic_cast<const UIF::CUIFWidget*>(widget);
    return uif != nullptr ? uif->value() : 0.0f;
}

// Without a screen this gives 0, so the callers take their branch for small screens.
int32_t screenRows() {
    const peg::PegScreen* screen = peg::getPegScreen();
    return screen != nullptr ? screen->verticalResolution() : 0;
}

// The sum is taken in 64 bits, since two large coordinates of like sign would overflow 32.
int32_t midpoint(int32_t low, int32_t high) { return static_cast<int32_t>((int64_t{low} + high) / 2); }

// The callers add in 64 bits and the clamp comes before the narrowing, so a long drag stops at the
// limit instead of wrapping round.
int16_t clampPan(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, -CUICEbyDrawer::kPanLimit, CUICEbyDrawer::kPanLimit));
}

void drawerLine(peg::PegThing* widget, int32_t x1, int32_t y1, int32_t x2, int32_t y2, peg::PegColour colour,
                int32_t width) {
    UIF::screenDrawLine(widget, x1, y1, x2, y2, peg::PegColourSet{colour, colour, peg::kFillNone}, width);
}

void drawerFrame(peg::PegThing* widget, int32_t x0, int32_t y0, int32_t x1, int32_t y1, peg::PegColour colour,
                 int32_t width) {
    if (peg::PegScreen* screen = peg::getPegScreen()) {
        screen->rectangle(widget,
                          peg::PegRectangle::of(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)),
                          peg::PegColourSet{colour, colour, peg::kFillNone}, width);
    }
}

// A float cut towards zero into the 32-bit range; not a number gives 0.
int32_t cutToInt(double value) {
    // The clamp below would pass a NaN through, and converting that to an integer is undefined.
    if (!(value == value)) return 0;
    return static_cast<int32_t>(
        std::clamp<double>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The link to the drawer or view a handed-out model or action acts on.
template <class T>
std::shared_ptr<T* const> linkOf(T* owner) {
    // The link is a shared cell holding the owner's address. The owner's destructor writes null
    // into it, so each holder tests the cell at every use instead of keeping the address.
    TQX_CHECK_DRAWER(owner != nullptr);
    return owner->link();
}

}  // namespace

// ---- nested models and actions of the drawer

CUICEbyDrawer::CDrawer::CDrawer(CUICEbyDrawer* drawer) : drawer_(linkOf(drawer)) {}

void CUICEbyDrawer::CDrawer::drawMissing(peg::PegThing* thing) {
    if (CUICEbyDrawer* drawer = *drawer_) drawer->draw(thing);
}

CUICEbyDrawer::CModelZoom::CModelZoom(CUICEbyDrawer* drawer) : drawer_(linkOf(drawer)) {}
bool CUICEbyDrawer::CModelZoom::isActive() { return *drawer_ != nullptr && (*drawer_)->getMode() == kKindZoom; }
float CUICEbyDrawer::CModelZoom::value() { return isActive() ? 1.0f : 0.0f; }
// Any value but 0 selects zoom mode. 0 goes to hoop mode, whatever mode was set before the zoom.
void CUICEbyDrawer::CModelZoom::setValue(float x) {
    if (CUICEbyDrawer* drawer = *drawer_) drawer->setMode(x != 0 ? kKindZoom : kKindHoop);
}

CUICEbyDrawer::CModelGrid::CModelGrid(CUICEbyDrawer* drawer) : drawer_(linkOf(drawer)) {}
bool CUICEbyDrawer::CModelGrid::isActive() { return value() != 0; }
float CUICEbyDrawer::CModelGrid::value() {
    return *drawer_ != nullptr ? static_cast<float>((*drawer_)->getGridMode()) : 0.0f;
}
// The fraction is cut off, so 2.9 asks for mode 2. The value goes out as a parameter change, and
// value() reads the parameter back rather than what was set here.
void CUICEbyDrawer::CModelGrid::setValue(float x) {
    if (CUICEbyDrawer* drawer = *drawer_) drawer->setGridMode(cutToInt(x));
}

CUICEbyDrawer::CModelPan::CModelPan(CUICEbyDrawer* drawer) : drawer_(linkOf(drawer)) {}
bool CUICEbyDrawer::CModelPan::isActive() { return *drawer_ != nullptr && (*drawer_)->isPanActive(); }
// Panning has an effect on the mapping in zoom mode alone, so its switch is hidden in the other
// modes.
bool CUICEbyDrawer::CModelPan::isVisible() { return *drawer_ != nullptr && (*drawer_)->getMode() == kKindZoom; }
float CUICEbyDrawer::CModelPan::value() { return isActive() ? 1.0f : 0.0f; }
// Negative values switch panning off here, while the zoom model takes them as on.
void CUICEbyDrawer::CModelPan::setValue(float x) {
    if (CUICEbyDrawer* drawer = *drawer_) drawer->setPanActive(x > 0);
}

CUICEbyDrawer::CActionMoveDesign::CActionMoveDesign(CUICEbyDrawer* drawer) : drawer_(linkOf(drawer)) {}

void CUICEbyDrawer::CActionMoveDesign::perform(peg::PegThing* source, const UIF::CUIFPosition& position) {
    CUICEbyDrawer* drawer = *drawer_;
    if (drawer != nullptr && position.pressed) drawer->dragDesign(source, position.dx, position.dy);
}

CUICEbyDrawer::CActionSelectStitch::CActionSelectStitch(CUICEbyDrawer* drawer) : drawer_(linkOf(drawer)) {}

void CUICEbyDrawer::CActionSelectStitch::performAt(peg::PegThing* source, int32_t x, int32_t y) {
    if (CUICEbyDrawer* drawer = *drawer_) drawer->selectStitch(source, x, y);
}

CUICEbyDrawer::CActionSelectBorderRefStartPoint::CActionSelectBorderRefStartPoint(CUICEbyDrawer* drawer)
    : drawer_(linkOf(drawer)) {}

void CUICEbyDrawer::CActionSelectBorderRefStartPoint::performAt(peg::PegThing* source, int32_t x, int32_t y) {
    if (CUICEbyDrawer* drawer = *drawer_) drawer->selectBorderRefStartPoint(source, x, y);
}

CUICEbyDrawer::CActionSelectBorderRefEndPoint::CActionSelectBorderRefEndPoint(CUICEbyDrawer* drawer)
    : drawer_(linkOf(drawer)) {}

void CUICEbyDrawer::CActionSelectBorderRefEndPoint::performAt(peg::PegThing* source, int32_t x, int32_t y) {
    if (CUICEbyDrawer* drawer = *drawer_) drawer->selectBorderRefEndPoint(source, x, y);
}

// ---- life cycle and relations

CUICEbyDrawer::CUICEbyDrawer(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    // From here on modelChanged() answers changes of the grid mode parameter.
    UIF::exchangeObserved(grid_, parameters_->adapter(kGridModeParameter), this);
}

// The link is cut before anything is torn down, so that models and actions still held elsewhere
// find null and do nothing. The views are owned by their raw pointers in the map and deleted here;
// each cuts its own link in turn.
CUICEbyDrawer::~CUICEbyDrawer() {
    *self_ = nullptr;
    UIF::exchangeObserved(grid_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    for (auto& [name, view] : views_) delete view;
    views_.clear();
}

namespace {

// Takes the drawer's or view's own reference on a new object and returns it, so that creation and
// storing fit in one expression. droppedModel() gives the reference back.
template <class T>
T* keptModel(T* object) {
    object->retain();
    return object;
}

// Null is accepted and the field is null afterwards, so a second call does nothing.
template <class T>
void droppedModel(T*& object) {
    if (object != nullptr) object->release();
    object = nullptr;
}

}  // namespace

// A repeated call changes nothing and also returns true. The drawer retains itself here and gives
// that reference back in terminate(); without terminate() it and its models stay alive.
bool CUICEbyDrawer::create() {
    if (created_) return true;
    created_ = true;
    retain();
    bitmapProvider_ = keptModel(new CDrawer(this));
    zoomModel_ = keptModel(new CModelZoom(this));
    gridModel_ = keptModel(new CModelGrid(this));
    panModel_ = keptModel(new CModelPan(this));
    startAction_ = keptModel(new CActionSelectBorderRefStartPoint(this));
    endAction_ = keptModel(new CActionSelectBorderRefEndPoint(this));
    panX_ = 0;
    panY_ = 0;
    return true;
}

// The design and the hoop are let go even when create() never ran, because their setters work
// without it. The rest runs once per create().
void CUICEbyDrawer::terminate() {
    setCombinedDesign(nullptr);
    setHoopModel(nullptr);
    if (!created_) return;
    created_ = false;
    droppedModel(bitmapProvider_);
    droppedModel(zoomModel_);
    droppedModel(gridModel_);
    droppedModel(panModel_);
    droppedModel(startAction_);
    droppedModel(endAction_);
    // This may give up the last reference, so no member may be touched after it.
    release();
}

namespace {

// Holds another object retained and observed: the old one is let go, the new one taken.
template <class T, class Add, class Remove>
void rebind(T*& field, T* value, Add add, Remove remove) {
    // Setting the same object again must not register the callback a second time or shift the
    // reference count.
    if (value == field) return;
    if (field != nullptr) {
        // The callback is removed while the reference is still held, since the release may destroy
        // the object.
        remove(field);
        field->release();
    }
    field = value;
    if (field != nullptr) {
        add(field);
        field->retain();
    }
}

}  // namespace

void CUICEbyDrawer::setCombinedDesign(CUICEbyCombinedDesign* design) {
    rebind(
        design_, design, [this](CUICEbyCombinedDesign* d) { d->addDesignCB(this); },
        [this](CUICEbyCombinedDesign* d) { d->removeDesignCB(this); });
}

void CUICEbyDrawer::setHoopModel(CUICEbyModelHoop* hoop) {
    rebind(
        hoop_, hoop, [this](CUICEbyModelHoop* h) { h->addHoopCB(this); },
        [this](CUICEbyModelHoop* h) { h->removeHoopCB(this); });
}

// A real change of mode drops the pan; setting the current mode again keeps it. On entering zoom
// mode the hoop position of that moment becomes the centre and does not follow later moves of the
// hoop. Without a hoop the former centre stays.
void CUICEbyDrawer::setMode(int32_t kind) {
    if (kind == mode_) return;
    mode_ = kind;
    panX_ = 0;
    panY_ = 0;
    if (kind == kKindZoom && hoop_ != nullptr) hoop_->getHoopPosition(zoomCentreX_, zoomCentreY_);
    if (zoomModel_ != nullptr) zoomModel_->notifyObservers();
    // The pan model's visibility depends on the mode, so its observers must hear of this too.
    if (panModel_ != nullptr) panModel_->notifyObservers();
    redraw();
}

// Decides what dragDesign() does with a drag: shift the picture or move the design.
void CUICEbyDrawer::setPanActive(bool on) {
    if (on == panActive_) return;
    panActive_ = on;
    if (panModel_ != nullptr) panModel_->notifyObservers();
}

// A parameter that is absent or not numeric gives 0, for which draw() shows neither grid nor cross
// hair. The local pointer keeps the parameter referenced while its value is read.
int32_t CUICEbyDrawer::getGridMode() const {
    const MMU::CRcPtrConst<PARI::CParameter> grid = parameters_->currentParameter(kGridModeParameter);
    const PARI::CVariant* value = grid.isNull() ? nullptr : grid->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isNumeric() ? value->asLong() : 0;
}

void CUICEbyDrawer::setGridMode(int32_t value) { sendLong(kGridModeParameter, value); }

// ---- mapping and drawing

bool CUICEbyDrawer::isOutside() const { return !dragging_ && !design_->isDesignInsideHoop(); }

// The hoop position takes precedence; without a hoop it is the middle of the selected design's
// extent.
void CUICEbyDrawer::designCentre(int32_t& x, int32_t& y) {
    if (hoop_ != nullptr) {
        hoop_->getHoopPosition(x, y);
        return;
    }
    const UEPI::CUepRect extent = design_->getExtent(design_->getSelectedDesign());
    x = midpoint(extent.xMin, extent.xMax);
    y = midpoint(extent.yMin, extent.yMax);
}

// Keeps a design lying far outside the hoop from shrinking the picture to a speck. With a hoop
// 1000 wide, an extent from -900 to 5000 becomes -200 to 1200. Without a selected hoop the extent
// stays as it is.
void CUICEbyDrawer::clampExtentToHoop(UEPI::CUepRect& extent) const {
    if (hoop_ == nullptr || !hoop_->hasSelectedHoop()) return;
    int32_t width = 0;
    int32_t height = 0;
    hoop_->getHoopSize(width, height);
    extent.xMax = std::min(extent.xMax, width + kHoopSlack);
    extent.xMin = std::max(extent.xMin, -kHoopSlack);
    extent.yMax = std::min(extent.yMax, height + kHoopSlack);
    extent.yMin = std::max(extent.yMin, -kHoopSlack);
}

// Finds how the widget shows the design. Returns false and leaves the mapping untouched when there
// is nothing to map, such as a hoop kind without a selected hoop. Widget and design must exist,
// which is why the touch methods test both before they call.
bool CUICEbyDrawer::computeMapping(peg::PegThing* widget, CViewMapping& mapping) {
    TQX_CHECK_DRAWER(widget != nullptr && design_ != nullptr);
    // A view bound to this widget wins with its zoomed and panned mapping; margins, styles and the
    // widget's value then play no part.
    for (const auto& [name, view] : views_) {
        if (view->getMappingFor(widget, mapping)) return true;
    }
    const uint16_t style = widget->style();
    const bool preview = (style & kStyleRepeatPreview) != 0;
    const peg::PegRectangle& client = widget->clientRect();
    // Margins in pixels between the client area and the fitted extent. They widen for the frame
    // and for a design outside the hoop. isOutside() is false during a drag, so the picture does
    // not change its scale when the design crosses the hoop's edge under the finger.
    int32_t side = 2;
    int32_t top = 2;
    int32_t bottom = 2;
    if ((style & kStyleDesignFrame) != 0) {
        side = top = bottom = 10;
    } else if (isOutside()) {
        side = top = bottom = 5;
    }
    // The end point gets room below it, the start point further down gets it above. In the repeat
    // preview a quarter of the height stays free at the top: 50 pixels of 200.
    if ((style & kStyleEndPoint) != 0) {
        if (preview) {
            bottom = 5;
            top = client.height() / 4;
        } else {
            bottom = 30;
            top = 1;
        }
    }
    if ((style & kStyleStartPoint) != 0 && !preview) {
        top = 30;
        bottom = 1;
    }
    int32_t kind = mode_;
    const float value = widgetValue(widget);
    // A positive widget value overrides the drawer's mode for this widget. With 0 or a negative
    // value the mode stands, and -1 besides asks for wider margins when that mode shows the
    // selected design.
    if (value > 0) kind = cutToInt(value);
    if (cutToInt(value) == -1 && kind == kKindSelectedDesign) {
        side = 42;
        top = bottom = 10;
    }
    const int32_t left = client.left + side;
    const int32_t right = client.right - side;
    const int32_t upper = client.top + top;
    const int32_t lower = client.bottom - bottom;
    const int32_t centreX = midpoint(client.left, client.right);
    const int32_t centreY = midpoint(client.top, client.bottom);

    CViewMapping m;
    // Sets a scale that does not depend on the design's size: screenExtent pixels for designExtent
    // units on both axes, with the given design point shown at the given screen point.
    auto fixed = [&](int32_t screenExtent, int32_t designExtent, int32_t screenX, int32_t screenY, int32_t designX,
                     int32_t designY) {
        m.setScreenExtentX(screenExtent);
        m.setScreenExtentY(screenExtent);
        m.setDesignExtentX(designExtent);
        m.setDesignExtentY(designExtent);
        m.setScreenCentreX(screenX);
        m.setScreenCentreY(screenY);
        m.setDesignCentreX(designX);
        m.setDesignCentreY(designY);
    };
    // Fits an extent between the margins. An extent of four zeros counts as empty and gives no
    // mapping.
    auto fitted = [&](UEPI::CUepRect extent) {
        if (extent.xMin == 0 && extent.xMax == 0 && extent.yMin == 0 && extent.yMax == 0) return false;
        if (preview) {
            // Adds half the height above and below, which leaves room for the neighbouring
            // repeats: 0 to 100 becomes -50 to 150.
            const int32_t half = static_cast<int32_t>((int64_t{extent.yMax} - extent.yMin) / 2);
            extent.yMax += half;
            extent.yMin -= half;
        } else {
            clampExtentToHoop(extent);
        }
        // yMax goes with the upper margin and yMin with the lower, as design y grows upwards and
        // screen y downwards.
        m.fit(extent.xMin, extent.yMax, extent.xMax, extent.yMin, left, upper, right, lower, true);
        return true;
    };
    bool made = false;
    switch (kind) {
        case kKindHoop:
        case kKindHoop8:
        case kKindHoopQuarterTurn:
            if (hoop_ != nullptr && hoop_->hasSelectedHoop()) {
                int32_t width = 0;
                int32_t height = 0;
                hoop_->getHoopSize(width, height);
                // The quarter turn shows the same hoop rectangle turned on the screen.
                if (kind == kKindHoopQuarterTurn) {
                    m.fitQuarterTurn(0, height, width, 0, left, upper, right, lower);
                } else {
                    m.fit(0, height, width, 0, left, upper, right, lower, true);
                }
                made = true;
            }
            break;
        case kKindSelectedDesign:
            made = fitted(design_->getExtent(design_->getSelectedDesign()));
            break;
        case kKindCombination:
            made = fitted(design_->getExtent(design_->getCombinedDesign()));
            break;
        case kKindStopLayer:
            made = fitted(design_->getStopLayerExtent(design_->getCurrentStopLayer()));
            break;
        case kKindHoopPosition: {
            int32_t x = 0;
            int32_t y = 0;
            designCentre(x, y);
            // Narrow widgets show 4 pixels for 3 design units, wider ones 10 for 3: a length of 30
            // units takes 40 or 100 pixels.
            fixed(client.width() <= 250 ? 4 : 10, 3, centreX, centreY, x, y);
            made = true;
            break;
        }
        case kKindReferencePoint: {
            int32_t x = 0;
            int32_t y = 0;
            // With both styles set, the end point is the one centred.
            if ((style & kStyleEndPoint) != 0) {
                design_->getBorderReferenceEndPoint(x, y);
            } else if ((style & kStyleStartPoint) != 0) {
                design_->getBorderReferenceStartPoint(x, y);
            } else {
                designCentre(x, y);
            }
            fixed(1, screenRows() <= 320 ? 3 : 1, centreX, centreY, x, y);
            made = true;
            break;
        }
        case kKindZoom:
            // The pan moves the screen centre, so it counts in pixels: 40 pixels are 160 design
            // units on a screen of at most 320 rows and 80 on a taller one.
            fixed(1, screenRows() <= 320 ? 4 : 2, centreX + panX_, centreY + panY_, zoomCentreX_, zoomCentreY_);
            made = true;
            break;
        default:
            break;
    }
    if (made) mapping.assign(m);
    return made;
}

// Takes screen coordinates. The white lines on both sides of each black one keep the cross visible
// on dark thread; the black lines come after them and the frame last.
void CUICEbyDrawer::drawReferenceMarker(peg::PegThing* widget, int32_t x, int32_t y) {
    const int32_t h = kMarkerHalf;
    drawerLine(widget, x - 1, y - h, x - 1, y + h, kMarkWhite, 1);
    drawerLine(widget, x + 1, y - h, x + 1, y + h, kMarkWhite, 1);
    drawerLine(widget, x - h, y - 1, x + h, y - 1, kMarkWhite, 1);
    drawerLine(widget, x - h, y + 1, x + h, y + 1, kMarkWhite, 1);
    drawerLine(widget, x, y - h, x, y + h, kMarkBlack, 1);
    drawerLine(widget, x - h, y, x + h, y, kMarkBlack, 1);
    drawerFrame(widget, x - h, y - h, x + h, y + h, kMarkBlack, 2);
}

// Paints from back to front: hoop outline, design, outline again, grid, then frames and markers,
// so that later parts lie over the stitches. Nothing is painted when no mapping can be made.
void CUICEbyDrawer::draw(peg::PegThing* widget) {
    TQX_CHECK_DRAWER(widget != nullptr && design_ != nullptr);
    CViewMapping mapping;
    if (!computeMapping(widget, mapping)) return;
    const uint16_t style = widget->style();
    const bool preview = (style & kStyleRepeatPreview) != 0;
    const bool cached = (style & kStyleCached) != 0;
    const bool outside = isOutside();
    if ((style & kStyleHoop) != 0 && hoop_ != nullptr) hoop_->drawOutline(widget, mapping, 0);

    int32_t endX = 0;
    int32_t endY = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    design_->getBorderReferenceEndPoint(endX, endY);
    design_->getBorderReferenceStartPoint(startX, startY);
    // The mapping moved so that the design point (fromX, fromY) shows where (toX, toY) does.
    auto shifted = [&](int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
        CViewMapping copy(mapping);
        int32_t sx = toX;
        int32_t sy = toY;
        mapping.toScreen(sx, sy);
        int32_t fx = fromX;
        int32_t fy = fromY;
        mapping.toScreen(fx, fy);
        // Moving the screen centre by the distance between the two mapped points is enough, as the
        // scale is unchanged. If the target lies at x = 100 and the point at 40, the centre goes
        // 60 to the right.
        copy.setScreenCentreX(copy.getScreenCentreX() + sx - fx);
        copy.setScreenCentreY(copy.getScreenCentreY() + sy - fy);
        return copy;
    };
    if (!preview) {
        // The cached style is not honoured during a drag, when the design changes from one event
        // to the next.
        design_->draw(widget, mapping, cached && !dragging_, false, true);
    } else if ((style & kStyleEndPoint) != 0 && hoop_ != nullptr) {
        int32_t width = 0;
        int32_t height = 0;
        hoop_->getHoopSize(width, height);
        int32_t hoopX = 0;
        int32_t hoopTop = height;
        mapping.toScreen(hoopX, hoopTop);
        int32_t ex = endX;
        int32_t ey = endY;
        mapping.toScreen(ex, ey);
        // Puts the end point 35 pixels below the hoop's upper edge: with the edge at 20 and the
        // point at 90 the centre moves by -35 and the point lands on 55. This changes the mapping
        // itself, so the outline and markers painted later move along.
        mapping.setScreenCentreY(mapping.getScreenCentreY() + hoopTop + 35 - ey);
        design_->draw(widget, mapping, cached, false, true);
    } else {
        // The neighbouring repeats join at the reference points. This copy has its end on the
        // design's start, so it shows the repeat before; the copy below has its start on the
        // design's end and shows the one after. The start point style leaves the latter out.
        design_->draw(widget, shifted(endX, endY, startX, startY), cached, true, true);
        design_->draw(widget, mapping, cached, false, true);
        if ((style & kStyleStartPoint) == 0)
            design_->draw(widget, shifted(startX, startY, endX, endY), cached, false, true);
    }

    if (hoop_ != nullptr) {
        // The second pass lies over the stitches; its last argument tells a design outside the
        // hoop (2) from one inside (1).
        if ((style & kStyleHoop) != 0) hoop_->drawOutline(widget, mapping, outside ? 2 : 1);
        if ((style & kStyleNoGrid) == 0) {
            const int32_t grid = getGridMode();
            // Mode 2 shows the grid and the cross hair, mode 1 the cross hair alone, other values
            // neither.
            if (grid == 2) hoop_->drawGrid(widget, mapping);
            if (grid == 1 || grid == 2) hoop_->drawCrossHair(widget, mapping);
        }
    }
    if ((style & kStyleDesignFrame) != 0) {
        const UEPI::CUepRect extent = design_->getExtent(design_->getSelectedDesign());
        int32_t x0 = extent.xMin;
        int32_t y0 = extent.yMax;
        int32_t x1 = extent.xMax;
        int32_t y1 = extent.yMin;
        mapping.toScreen(x0, y0);
        mapping.toScreen(x1, y1);
        drawerFrame(widget, x0, y0, x1, y1, kMarkBlack, 1);
    }
    if ((style & kStylePositionMarker) != 0 && hoop_ != nullptr && !design_->isEmpty()) {
        hoop_->drawPositionMarker(widget, mapping);
    }
    const peg::PegRectangle& client = widget->clientRect();
    // Marks one reference point and draws a red line of the client's full height through the
    // column of the other, so that the operator can compare them. With equal columns the line
    // would run through the marker itself and is left out.
    auto markAt = [&](int32_t x, int32_t y, int32_t otherX, int32_t otherY, bool differ) {
        int32_t sx = x;
        int32_t sy = y;
        mapping.toScreen(sx, sy);
        drawReferenceMarker(widget, sx, sy);
        if (preview || !differ) return;
        int32_t ox = otherX;
        int32_t oy = otherY;
        mapping.toScreen(ox, oy);
        drawerLine(widget, ox, client.bottom, ox, client.top, kMarkRed, 2);
    };
    if ((style & kStyleEndPoint) != 0) markAt(endX, endY, startX, startY, endX != startX);
    if ((style & kStyleStartPoint) != 0) markAt(startX, startY, endX, endY, endX != startX);
    // The stored area comes from a zoomed view in design units. Mapping its corners through this
    // widget's mapping frames what that view shows.
    if ((style & kStyleVisibleArea) != 0 && !CView::getVisibleArea().isEmpty()) {
        const CView::CArea& area = CView::getVisibleArea();
        int32_t x0 = area.left;
        int32_t y0 = area.top;
        int32_t x1 = area.right;
        int32_t y1 = area.bottom;
        mapping.toScreen(x0, y0);
        mapping.toScreen(x1, y1);
        drawerFrame(widget, x0, y0, x1, y1, kMarkRed, 2);
    }
}

// ---- touch

void CUICEbyDrawer::selectStitch(peg::PegThing* widget, int32_t x, int32_t y) {
    CViewMapping mapping;
    if (design_ == nullptr || widget == nullptr || !computeMapping(widget, mapping)) return;
    design_->setArtisticViewReady(false);
    mapping.toDesign(x, y);
    const int64_t pixels = UIF::isLargeScreen() ? 20 : 12;
    // Turns the finger's reach from pixels into design units: at 1 pixel for 3 units, 12 pixels
    // become 36. The product is taken in 64 bits, a zero screen extent counts as 1, and the result
    // is capped before it is narrowed.
    const int64_t distance = int64_t{mapping.getDesignExtentX()} * pixels / std::max(1, mapping.getScreenExtentX());
    design_->selectStitchNear(x, y,
                              static_cast<int32_t>(std::min<int64_t>(distance, std::numeric_limits<int32_t>::max())));
}

void CUICEbyDrawer::selectBorderRefStartPoint(peg::PegThing* widget, int32_t x, int32_t y) {
    CViewMapping mapping;
    if (design_ == nullptr || widget == nullptr || !computeMapping(widget, mapping)) return;
    mapping.toDesign(x, y);
    design_->setBorderReferenceStartPoint(x, y, false);
}

void CUICEbyDrawer::selectBorderRefEndPoint(peg::PegThing* widget, int32_t x, int32_t y) {
    CViewMapping mapping;
    if (design_ == nullptr || widget == nullptr || !computeMapping(widget, mapping)) return;
    mapping.toDesign(x, y);
    design_->setBorderReferenceEndPoint(x, y, false);
}

// Takes a movement in pixels. dragging_ stays set until the pointer's release message arrives;
// meanwhile the design counts as inside the hoop and is drawn without the cached style.
void CUICEbyDrawer::dragDesign(peg::PegThing* widget, int32_t dx, int32_t dy) {
    dragging_ = true;
    if (design_ != nullptr) design_->setArtisticViewReady(false);
    if (isPanActive()) {
        panX_ = clampPan(int64_t{panX_} + dx);
        panY_ = clampPan(int64_t{panY_} + dy);
        redraw();
        return;
    }
    CViewMapping mapping;
    if (design_ == nullptr || widget == nullptr || !computeMapping(widget, mapping)) return;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = dx;
    int32_t y1 = dy;
    // Mapping both the origin and the movement and subtracting cancels the mapping's centres and
    // leaves the distance. At 1 pixel for 3 units, dx = 10 gives 30 units. Movements that round to
    // nothing send no transformation.
    mapping.toDesign(x0, y0);
    mapping.toDesign(x1, y1);
    const int64_t ddx = int64_t{x1} - x0;
    const int64_t ddy = int64_t{y1} - y0;
    if (ddx != 0 || ddy != 0) {
        design_->applyTransformation(4, static_cast<float>(ddx), static_cast<float>(ddy));
    }
}

UIF::IUIFActionPosCB* CUICEbyDrawer::createMoveDesignAction() { return new CActionMoveDesign(this); }
UIF::IUIFActionPosCB* CUICEbyDrawer::createSelectStitchAction() { return new CActionSelectStitch(this); }

// ---- views by name

CUICEbyDrawer::CView* CUICEbyDrawer::getView(const std::string& name) {
    TQX_CHECK_DRAWER(!name.empty());
    auto found = views_.find(name);
    // One name stands for one view as long as the drawer lives, so actions and models fetched
    // separately under that name work on the same zoom and pan.
    if (found != views_.end()) return found->second;
    CView* view = new CView(name, this);
    views_.emplace(name, view);
    return view;
}

// This and the following functions create the view on first use of the name, so screens may ask
// for them in any order.
UIF::IUIFActionCB* CUICEbyDrawer::createInitViewAction(const std::string& name) {
    return getView(name)->createInitViewAction();
}
UIF::IUIFActionCB* CUICEbyDrawer::createExitViewAction(const std::string& name) {
    return getView(name)->createExitViewAction();
}
UIF::IUIFActionGestureCB* CUICEbyDrawer::createGestureAction(const std::string& name) {
    return getView(name)->createGestureAction();
}
UIF::IUIFActionPosCB* CUICEbyDrawer::createMoveAction(const std::string& name) {
    return getView(name)->createMoveAction();
}
UIF::IUIFActionPosCB* CUICEbyDrawer::createMoveOrPanAction(const std::string& name) {
    return getView(name)->createMoveOrPanAction();
}
UIF::IUIFActionPosCB* CUICEbyDrawer::createPanAction(const std::string& name) {
    return getView(name)->createPanAction();
}
UIF::IUIFActionPosCB* CUICEbyDrawer::createZoomAtPointAction(const std::string& name, float step) {
    return getView(name)->createZoomAtPointAction(step);
}
CUICEbyDrawer::CView::CModelZoomIn* CUICEbyDrawer::getZoomInModel(const std::string& name) {
    return getView(name)->getZoomInModel();
}
CUICEbyDrawer::CView::CModelIsPanning* CUICEbyDrawer::getIsPanningModel(const std::string& name) {
    return getView(name)->getIsPanningModel();
}

// ---- callbacks and messages

void CUICEbyDrawer::onDesignChanged(bool, int) { redraw(); }

// Starts each bound view afresh, because its scale limits depend on the hoop's size; zoom and pan
// of these views are lost. The remembered answer whether the design lies inside the hoop is
// dropped as well, before the redraw.
void CUICEbyDrawer::onHoopDataChanged() {
    for (const auto& [name, view] : views_) {
        if (peg::PegThing* widget = view->getWidget()) view->initView(widget);
    }
    if (design_ != nullptr) design_->invalidateInsideHoopCache();
    redraw();
}

void CUICEbyDrawer::onHoopPosChanged() {
    // A centre of 0/0 means that none is set yet. Once one is taken, later hoop moves leave it
    // alone until another hoop is selected or zoom mode is entered again.
    if (zoomCentreX_ == 0 && zoomCentreY_ == 0 && hoop_ != nullptr) hoop_->getHoopPosition(zoomCentreX_, zoomCentreY_);
    redraw();
}

// Clearing the centre lets the next onHoopPosChanged() take the position in the new hoop.
void CUICEbyDrawer::onSelectedHoopChanged() {
    zoomCentreX_ = 0;
    zoomCentreY_ = 0;
    panX_ = 0;
    panY_ = 0;
}

void CUICEbyDrawer::onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged& message) {
    // Press and move messages are ignored; the release is what ends the drag begun in
    // dragDesign().
    if (message.getAction() != PDCI::CMsgPDCPointingStateChanged::Released) return;
    dragging_ = false;
    if (design_ != nullptr) design_->setArtisticViewReady(true);
}

// Runs when the grid mode parameter changes, whether this drawer asked for the change or someone
// else did.
void CUICEbyDrawer::modelChanged() {
    redraw();
    if (gridModel_ != nullptr) gridModel_->notifyObservers();
}

// ---- views

namespace {

bool isFiniteAndPositive(double value) { return std::isfinite(value) && value > 0; }

// A NaN fails both comparisons and is refused. Callers test with this first, so an extent too
// large is rejected, where cutToInt() would cap it and distort the scale.
bool fitsInt32(double value) {
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

const CUICEbyDrawer::CView::CArea& CUICEbyDrawer::CView::getVisibleArea() { return gVisibleArea; }
void CUICEbyDrawer::CView::clearVisibleArea() { gVisibleArea = CArea(); }

CUICEbyDrawer::CView::CModelZoomIn::CModelZoomIn(CView* view) : view_(linkOf(view)) {}
// The model shows five times the view's level, and setValue divides again: 2.5 asks for level 0.5.
float CUICEbyDrawer::CView::CModelZoomIn::value() { return *view_ != nullptr ? 5 * (*view_)->getZoom() : 0.0f; }
void CUICEbyDrawer::CView::CModelZoomIn::setValue(float x) {
    if (CView* view = *view_) view->setZoom(x / 5);
}

CUICEbyDrawer::CView::CModelIsPanning::CModelIsPanning(CView* view) : view_(linkOf(view)) {}
bool CUICEbyDrawer::CView::CModelIsPanning::isActive() { return *view_ != nullptr && (*view_)->isPanning(); }
// At level 0 the switch for panning is hidden.
bool CUICEbyDrawer::CView::CModelIsPanning::isVisible() { return *view_ != nullptr && (*view_)->getZoom() > 0; }
float CUICEbyDrawer::CView::CModelIsPanning::value() { return isActive() ? 1.0f : 0.0f; }
// Exactly 1 switches panning on; every other value switches it off.
void CUICEbyDrawer::CView::CModelIsPanning::setValue(float x) {
    if (CView* view = *view_) view->setPanningEnabled(x == 1);
}

CUICEbyDrawer::CView::CActionInitView::CActionInitView(CView* view) : view_(linkOf(view)) {}
// Destroying the action also unbinds the widget it bound. exitView() merely compares the address,
// so the widget need not exist any more, and a view bound to another widget since then is left
// alone.
CUICEbyDrawer::CView::CActionInitView::~CActionInitView() {
    if (CView* view = *view_) view->exitView(bound_);
}
void CUICEbyDrawer::CView::CActionInitView::perform(peg::PegThing* source) {
    CView* view = *view_;
    if (view == nullptr) return;
    bound_ = source;
    view->initView(source);
}

CUICEbyDrawer::CView::CActionExitView::CActionExitView(CView* view) : view_(linkOf(view)) {}
void CUICEbyDrawer::CView::CActionExitView::perform(peg::PegThing* source) {
    if (CView* view = *view_) view->exitView(source);
}

CUICEbyDrawer::CView::CActionZoomAtPoint::CActionZoomAtPoint(CView* view, float step)
    : view_(linkOf(view)), step_(step) {}
void CUICEbyDrawer::CView::CActionZoomAtPoint::performAt(peg::PegThing*, int32_t x, int32_t y) {
    if (CView* view = *view_) view->zoomAtPoint(x, y, step_);
}
void CUICEbyDrawer::CView::CActionZoomAtPoint::exitView(peg::PegThing* widget) {
    if (CView* view = *view_) view->exitView(widget);
}

CUICEbyDrawer::CView::CActionPan::CActionPan(CView* view) : view_(linkOf(view)) {}
void CUICEbyDrawer::CView::CActionPan::perform(peg::PegThing*, const UIF::CUIFPosition& position) {
    CView* view = *view_;
    if (view != nullptr && position.pressed) view->pan(position.dx, position.dy);
}

CUICEbyDrawer::CView::CActionMove::CActionMove(CView* view) : view_(linkOf(view)) {}
void CUICEbyDrawer::CView::CActionMove::perform(peg::PegThing*, const UIF::CUIFPosition& position) {
    CView* view = *view_;
    if (view != nullptr && position.pressed) view->moveDesign(position.dx, position.dy);
}

CUICEbyDrawer::CView::CActionMoveOrPan::CActionMoveOrPan(CView* view) : view_(linkOf(view)) {}
void CUICEbyDrawer::CView::CActionMoveOrPan::perform(peg::PegThing*, const UIF::CUIFPosition& position) {
    CView* view = *view_;
    // A position without a press moves nothing. Otherwise the panning switch decides whether the
    // picture or the design follows the finger.
    if (view == nullptr || !position.pressed) return;
    if (view->isPanning()) {
        view->pan(position.dx, position.dy);
    } else {
        view->moveDesign(position.dx, position.dy);
    }
}

CUICEbyDrawer::CView::CActionGesture::CActionGesture(CView* view) : view_(linkOf(view)) {}
void CUICEbyDrawer::CView::CActionGesture::perform(peg::PegThing*, const UIF::CUIFGesture& gesture) {
    if (CView* view = *view_) view->onGesture(gesture);
}

CUICEbyDrawer::CView::CView(const std::string& name, CUICEbyDrawer* drawer) : name_(name), drawer_(drawer) {
    TQX_CHECK_DRAWER(drawer != nullptr);
}

// Others may still retain the two models after this; through the cut link they then read 0 and
// ignore new values.
CUICEbyDrawer::CView::~CView() {
    *self_ = nullptr;
    droppedModel(zoomIn_);
    droppedModel(isPanning_);
}

// Pixels per design unit, taken from the x extents: 4 over 3 gives 1.33.
float CUICEbyDrawer::CView::currentScale() const {
    return static_cast<float>(current_.getScreenExtentX()) / static_cast<float>(current_.getDesignExtentX());
}

// Gives two opposite corners of the hoop under the current mapping. They are not sorted: with
// design y growing upwards, y0 is the lower edge on the screen and y1 the upper one.
void CUICEbyDrawer::CView::hoopOnScreen(const CUICEbyModelHoop& hoop, int32_t& x0, int32_t& y0, int32_t& x1,
                                        int32_t& y1) const {
    x0 = 0;
    y0 = 0;
    hoop.getHoopSize(x1, y1);
    current_.toScreen(x0, y0);
    current_.toScreen(x1, y1);
}

void CUICEbyDrawer::CView::redraw() { drawer_->redraw(); }

void CUICEbyDrawer::CView::notifyZoomModels() {
    if (zoomIn_ != nullptr) zoomIn_->notifyObservers();
    // The panning switch is visible above level 0, so a change of zoom concerns it as well.
    if (isPanning_ != nullptr) isPanning_->notifyObservers();
}

void CUICEbyDrawer::CView::initView(peg::PegThing* widget) {
    // Must come before computeMapping(), which would otherwise find this view bound to the widget
    // and return its own zoomed mapping as the base. With a null widget the view stays unbound.
    widget_ = nullptr;
    if (widget == nullptr) return;
    drawer_->computeMapping(widget, base_);
    baseScale_ = static_cast<float>(base_.getScreenExtentX()) / static_cast<float>(base_.getDesignExtentX());
    current_ = base_;
    maximumScale_ = UIF::isLargeScreen() ? 3.0f : 1.3333334f;
    if (CUICEbyModelHoop* hoop = drawer_->getHoopModel()) {
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t x1 = 0;
        int32_t y1 = 0;
        hoopOnScreen(*hoop, x0, y0, x1, y1);
        const double dx = std::llabs(int64_t{x1} - x0);
        const double dy = std::llabs(int64_t{y1} - y0);
        const peg::PegRectangle& client = widget->clientRect();
        if (dx > 0 && dy > 0) {
            // The smallest scale is the one at which the hoop just fills the client area in its
            // tighter direction. A hoop of 800 by 300 pixels at scale 1 in a client of 400 by 300
            // has its width as the tighter one: 400 * 1 / 800 gives 0.5.
            if (dy / client.height() < dx / client.width()) {
                minimumScale_ = static_cast<float>(client.width() * double{baseScale_} / dx);
            } else {
                minimumScale_ = static_cast<float>(client.height() * double{baseScale_} / dy);
            }
        }
    }
    // The base scale must lie within the limits, so the minimum goes down to it where needed, and
    // a maximum below the minimum is set one above it.
    if (baseScale_ < minimumScale_) minimumScale_ = baseScale_;
    if (minimumScale_ > maximumScale_) maximumScale_ = minimumScale_ + 1;
    // Equal limits leave no room to zoom: the level is 0.
    const double room = double{maximumScale_} - minimumScale_;
    // The level that setZoom() would turn back into the base scale, hence the division by its
    // factor 0.25. With limits 0.5 and 3 and a base of 0.75: 0.25 / 2.5 / 0.25 gives 0.4.
    const double level = room > 0 ? (double{baseScale_} - minimumScale_) / room / 0.25 : 0.0;
    zoom_ = std::isfinite(level) ? static_cast<float>(level) : 0.0f;
    // Bound last, when limits, level and mapping are complete: from here on getMappingFor()
    // answers for this widget.
    widget_ = widget;
    if (zoomIn_ != nullptr) zoomIn_->notifyObservers();
}

void CUICEbyDrawer::CView::exitView(peg::PegThing* widget) {
    // A late exit of a widget that was replaced must not unbind its successor.
    if (widget != nullptr && widget == widget_) widget_ = nullptr;
}

bool CUICEbyDrawer::CView::getMappingFor(peg::PegThing* widget, CViewMapping& mapping) const {
    if (widget == nullptr || widget != widget_) return false;
    mapping.assign(current_);
    return true;
}

void CUICEbyDrawer::CView::setZoom(float level) {
    if (level == zoom_) return;
    // Tiny levels snap to exactly 0, because updateVisibleArea() compares with 0 to tell that
    // nothing is zoomed.
    zoom_ = level > 1 ? 1.0f : (level <= 0.0001f ? 0.0f : level);
    // Up to 0.8 the level covers just the lowest fifth of the scale range, for fine steps; above
    // that it counts in full. With limits 0.5 and 3, level 0.8 gives scale 1.0 and level 0.9 gives
    // 2.75.
    const float fraction = zoom_ > 0.8f ? zoom_ : zoom_ * 0.25f;
    const double scale = (double{maximumScale_} - minimumScale_) * fraction + minimumScale_;
    // Starting from the base drops any pan and keeps rounding from adding up over many steps.
    current_ = base_;
    const double extent = static_cast<double>(current_.getDesignExtentX()) * scale;
    // If the extent cannot be held, the base extents stay in force. Otherwise the design extent
    // times the scale makes the screen extent, 300 units at 1.5 giving 450 pixels, and y takes the
    // same value as x.
    if (isFiniteAndPositive(extent) && fitsInt32(extent)) {
        current_.setScreenExtentX(cutToInt(extent));
        current_.setScreenExtentY(current_.getScreenExtentX());
    }
    if (widget_ != nullptr) {
        if (CUICEbyModelHoop* hoop = drawer_->getHoopModel()) {
            int32_t x = 0;
            int32_t y = 0;
            hoop->getHoopPosition(x, y);
            current_.toScreen(x, y);
            const peg::PegRectangle& client = widget_->clientRect();
            // When the hoop position would fall outside the client area, the picture is shifted to
            // bring it to the middle: at x = 500 with the middle at 200, the centre moves by -300.
            if (x < client.left || x > client.right || y < client.top || y > client.bottom) {
                current_.setScreenCentreX(current_.getScreenCentreX() - (x - midpoint(client.left, client.right)));
                current_.setScreenCentreY(current_.getScreenCentreY() - (y - midpoint(client.top, client.bottom)));
            }
        }
    }
    updateVisibleArea();
    notifyZoomModels();
    redraw();
}

void CUICEbyDrawer::CView::zoomAtPoint(int32_t x, int32_t y, float step) {
    // Zooming out does not hold the touched point; setZoom() alone places the picture.
    if (!(step > 0)) {
        setZoom(zoom_ + step);
        return;
    }
    int32_t dx = x;
    int32_t dy = y;
    // The design point under the finger is taken with the old mapping, before setZoom() replaces
    // it. Afterwards the centre is corrected by how far that point has moved: touched at 100 and
    // now at 130, it goes back by 30.
    current_.toDesign(dx, dy);
    setZoom(zoom_ + step);
    current_.toScreen(dx, dy);
    current_.setScreenCentreX(current_.getScreenCentreX() + x - dx);
    current_.setScreenCentreY(current_.getScreenCentreY() + y - dy);
    // setZoom() stored the area before the correction, so it has to be computed again.
    updateVisibleArea();
    redraw();
}

// Shifts the picture, but keeps 150 pixels of the hoop's span within the widget. With the hoop's
// left edge at 100 and the widget's right border at 400, dx = 200 is cut to 150, leaving the edge
// at 250. Without a bound widget or a hoop the shift is not limited.
void CUICEbyDrawer::CView::pan(int32_t dx, int32_t dy) {
    CUICEbyModelHoop* hoop = drawer_->getHoopModel();
    if (widget_ != nullptr && hoop != nullptr) {
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t x1 = 0;
        int32_t y1 = 0;
        hoopOnScreen(*hoop, x0, y0, x1, y1);
        const peg::PegRectangle& outer = widget_->realRect();
        if (outer.right < int64_t{x0} + dx + kPanMargin) {
            dx = outer.right - x0 - kPanMargin;
        } else if (int64_t{x1} + dx - kPanMargin < outer.left) {
            dx = outer.left - x1 + kPanMargin;
        }
        // y0 is the hoop's lower edge on the screen, so it is held against the widget's top and y1
        // against its bottom.
        if (int64_t{y0} + dy - kPanMargin < outer.top) {
            dy = outer.top - y0 + kPanMargin;
        } else if (outer.bottom < int64_t{y1} + dy + kPanMargin) {
            dy = outer.bottom - y1 - kPanMargin;
        }
    }
    current_.setScreenCentreX(current_.getScreenCentreX() + dx);
    current_.setScreenCentreY(current_.getScreenCentreY() + dy);
    updateVisibleArea();
    redraw();
}

// Maps a hundredfold movement and divides afterwards, so that parts of a design unit survive the
// integer mapping. At 3 pixels per unit, dx = 1 becomes 100 pixels, 33 units and finally 0.33,
// where a direct mapping would give 0.
void CUICEbyDrawer::CView::moveDesign(int32_t dx, int32_t dy) {
    CUICEbyCombinedDesign* design = drawer_->getCombinedDesign();
    if (design == nullptr) return;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = cutToInt(100.0 * dx);
    int32_t y1 = cutToInt(100.0 * dy);
    current_.toDesign(x1, y1);
    current_.toDesign(x0, y0);
    if (x1 == x0 && y1 == y0) return;
    design->setArtisticViewReady(false);
    design->applyTransformation(4, static_cast<float>((static_cast<double>(x1) - x0) / 100.0),
                                static_cast<float>((static_cast<double>(y1) - y0) / 100.0));
}

void CUICEbyDrawer::CView::onGesture(const UIF::CUIFGesture& gesture) {
    switch (gesture.kind) {
        case 2: {
            const double factor = gesture.value;
            if (!isFiniteAndPositive(factor)) return;
            const double scale = double{currentScale()} * factor;
            // Shrinking to the base scale or below returns to the base mapping, which also undoes
            // any pan.
            if (baseScale_ >= scale) {
                current_ = base_;
            } else {
                const double extentX = static_cast<double>(current_.getDesignExtentX()) * scale;
                const double extentY = static_cast<double>(current_.getDesignExtentY()) * scale;
                // Leaves before the first change, so a refused gesture keeps the whole mapping.
                if (!fitsInt32(extentX) || !fitsInt32(extentY)) return;
                int32_t x = gesture.x;
                int32_t y = gesture.y;
                // The design point under the gesture becomes the centre on both sides, which holds
                // it under the fingers as the scale changes. It must be computed before the
                // centres are overwritten, as it needs the old mapping.
                current_.toDesign(x, y);
                current_.setScreenCentreX(gesture.x);
                current_.setScreenCentreY(gesture.y);
                current_.setDesignCentreX(x);
                current_.setDesignCentreY(y);
                current_.setScreenExtentX(cutToInt(extentX));
                current_.setScreenExtentY(cutToInt(extentY));
                pan(gesture.dx, gesture.dy);
            }
            updateVisibleArea();
            redraw();
            break;
        }
        case 5: {
            if (CUICEbyCombinedDesign* design = drawer_->getCombinedDesign()) {
                const float a = gesture.value;
                // Whole turns are taken off and the sign is kept: 725 degrees become 5, and -400
                // become -40.
                const float turns = std::trunc(a / 360.0f);
                design->setArtisticViewReady(false);
                design->applyTransformation(6, a - 360.0f * turns, 0);
            }
            // At the base scale the picture stays put; panning needs a scale above it.
            if (currentScale() > baseScale_) pan(gesture.dx, gesture.dy);
            break;
        }
        case 8:
            if (currentScale() > baseScale_) pan(gesture.dx, gesture.dy);
            break;
        case 10:
            // Switches between no grid and the full grid with cross hair; from mode 1 it goes to
            // 0. The view returns to its base mapping as well.
            drawer_->setGridMode(drawer_->getGridMode() == 0 ? 2 : 0);
            current_ = base_;
            redraw();
            break;
        default:
            break;
    }
}

void CUICEbyDrawer::CView::setPanningEnabled(bool on) {
    panningEnabled_ = on;
    if (isPanning_ != nullptr) isPanning_->notifyObservers();
}

void CUICEbyDrawer::CView::updateVisibleArea() {
    // An unbound view leaves the shared area as the last bound one set it.
    if (widget_ == nullptr) return;
    if (zoom_ == 0) {
        gVisibleArea = CArea();
        return;
    }
    const peg::PegRectangle& outer = widget_->realRect();
    int32_t left = outer.left;
    int32_t top = outer.top;
    int32_t right = outer.right;
    int32_t bottom = outer.bottom;
    current_.toDesign(left, top);
    current_.toDesign(right, bottom);
    // The corners were mapped as left/top and right/bottom, so top holds the larger design y.
    gVisibleArea = CArea{left, right, bottom, top};
}

// Keep this action alive as long as the view should stay bound, since its destruction unbinds the
// widget.
UIF::IUIFActionCB* CUICEbyDrawer::CView::createInitViewAction() { return new CActionInitView(this); }
UIF::IUIFActionCB* CUICEbyDrawer::CView::createExitViewAction() { return new CActionExitView(this); }
UIF::IUIFActionGestureCB* CUICEbyDrawer::CView::createGestureAction() { return new CActionGesture(this); }
UIF::IUIFActionPosCB* CUICEbyDrawer::CView::createMoveAction() { return new CActionMove(this); }
UIF::IUIFActionPosCB* CUICEbyDrawer::CView::createMoveOrPanAction() { return new CActionMoveOrPan(this); }
UIF::IUIFActionPosCB* CUICEbyDrawer::CView::createPanAction() { return new CActionPan(this); }
CUICEbyDrawer::CView::CActionZoomAtPoint* CUICEbyDrawer::CView::createZoomAtPointAction(float step) {
    return new CActionZoomAtPoint(this, step);
}

CUICEbyDrawer::CView::CModelZoomIn* CUICEbyDrawer::CView::getZoomInModel() {
    // Created at the first request and kept until the view is destroyed, so all callers share one
    // model. Until then the field is null, which the notifying code tests for.
    if (zoomIn_ == nullptr) zoomIn_ = keptModel(new CModelZoomIn(this));
    return zoomIn_;
}

CUICEbyDrawer::CView::CModelIsPanning* CUICEbyDrawer::CView::getIsPanningModel() {
    if (isPanning_ == nullptr) isPanning_ = keptModel(new CModelIsPanning(this));
    return isPanning_;
}

}  // namespace UICEby
