// The stitch editor's drawing: recentring and re-anchoring the view's mapping, the width band,
// the millimetre or snap grid, the path with its penetration points and the markers.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "peg/pegconstants.h"
#include "peg/pegrecords.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/cuistitcheditor.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICSew {

namespace {

constexpr const char* kWorkingView = "EditorView";

peg::PegColourSet colours(const UIF::CUIFColor& colour, bool fill) {
    return {colour.packed(), colour.packed(), static_cast<uint8_t>(fill ? peg::kFillPlain : peg::kFillNone)};
}

// x and y are by-value copies that mapToScreen overwrites in place, so callers keep their model
// coordinates.
peg::PegPoint screenOf(const CUICSewStitchView* view, int32_t x, int32_t y) {
    view->mapping.mapToScreen(x, y);
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

bool inside(const peg::PegRectangle& r, peg::PegPoint p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

void circle(peg::PegThing* widget, peg::PegPoint at, int32_t radius, const UIF::CUIFColor& colour, int32_t width) {
    if (auto* w = dynamic_cast<UIF::CUIFWidget*>(widget))
        w->screenDrawEllipse(peg::PegRectangle::of(at.x - radius, at.y - radius, at.x + radius, at.y + radius),
                             colours(colour, false), width);
}

// The marker, shared by every editor; white is transparent.
UIF::CUIFStreamedBitmapProvider* marker() {
    auto* provider = dynamic_cast<UIF::CUIFStreamedBitmapProvider*>(UIF::getStreamedBitmap("sew_penetration_marker"));
    if (provider != nullptr) provider->setTransparentColor(255, 255, 255);
    return provider;
}

void drawMarker(peg::PegThing* widget, UIF::CUIFStreamedBitmapProvider* provider, peg::PegPoint at) {
    peg::PegBitmap* bitmap = provider != nullptr ? provider->pegBitmap() : nullptr;
    if (bitmap == nullptr) return;
    // Half the bitmap's size is taken off so that its middle lands on the point. Position travels
    // as one 32-bit word, x in the low half and y in the high half; the cast to 16 bits first
    // keeps a negative x from spilling sign bits into y: -3 becomes 0xFFFD.
    const auto x = static_cast<uint16_t>(at.x - bitmap->width / 2);
    const auto y = static_cast<uint16_t>(at.y - bitmap->height / 2);
    UIF::screenDrawBitmap(widget, static_cast<uint32_t>(x) | (static_cast<uint32_t>(y) << 16), bitmap, true);
}

// True when 1000 model units span more than 10 pixels: at 11 the grid shows, at exactly 10 it does
// not.
bool gridVisible(const CUICSewStitchView* view) { return screenOf(view, 1000, 0).x - screenOf(view, 0, 0).x > 10; }

}  // namespace

void CUIStitchEditor::CDrawer::drawMissing(peg::PegThing* thing) {
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing);
    if (widget == nullptr || widget->styleName() == nullptr) return;
    if (CUICSewStitchView* view = CUICSewStitchView::find(widget->styleName())) editor_->draw(thing, view);
}

// Returns whether the scale is large enough for a grid, even when no grid colour is set and
// nothing is drawn; draw() uses the result to decide on the penetration circles as well.
bool CUIStitchEditor::drawMillimetreGrid(peg::PegThing* widget, CUICSewStitchView* view) {
    const bool visible = gridVisible(view);
    if (!view->gridColor.isSet() || !visible) return visible;
    const peg::PegRectangle r = widget->clientRect();
    const peg::PegColourSet set = colours(view->gridColor, false);
    // Vertical lines are laid outwards from model x 0, first to the right edge and then to the
    // left. The visibility test above ensures a positive scale, without which x would never reach
    // the edge and the loop would not end.
    for (int32_t m = 0;; m += kGrid) {
        const int32_t x = screenOf(view, m, 0).x;
        if (x >= r.right) break;
        UIF::screenDrawLine(widget, x, r.top, x, r.bottom, set, 1);
    }
    for (int32_t m = 0;; m -= kGrid) {
        const int32_t x = screenOf(view, m, 0).x;
        if (x <= r.left) break;
        UIF::screenDrawLine(widget, x, r.top, x, r.bottom, set, 1);
    }
    // mapToModel converts a pair in place, so an x has to go along; after the call just y0 is
    // used.
    int32_t top = r.left;
    int32_t y0 = r.top;
    view->mapping.mapToModel(top, y0);
    // Integer division truncates towards zero, so one step is taken off first to start at or above
    // the top edge for negative values too. With a step of 1000, -2500 gives -3500 / 1000 = -3, so
    // the start is -3000.
    for (int32_t m = (y0 - kGrid) / kGrid * kGrid;; m += kGrid) {
        const int32_t y = screenOf(view, 0, m).y;
        if (y >= r.bottom) break;
        UIF::screenDrawLine(widget, r.left, y, r.right, y, set, 1);
    }
    return visible;
}

// Draws the line at model x 0 and a small square at each grid crossing, from one step before the
// top left corner to the right and bottom edges. The return value means the same as for the
// millimetre grid.
bool CUIStitchEditor::drawSnapGrid(peg::PegThing* widget, CUICSewStitchView* view) {
    const bool visible = gridVisible(view);
    if (!view->gridColor.isSet() || !visible) return visible;
    const peg::PegRectangle r = widget->clientRect();
    const peg::PegColourSet set = colours(view->gridColor, true);
    const int32_t x0 = screenOf(view, 0, 0).x;
    UIF::screenDrawLine(widget, x0, r.top, x0, r.bottom, set, 1);
    int32_t mx = r.left;
    int32_t my = r.top;
    view->mapping.mapToModel(mx, my);
    mx = (mx - kGrid) / kGrid * kGrid;
    my = (my - kGrid) / kGrid * kGrid;
    for (int32_t y = my;; y += kGrid) {
        if (screenOf(view, mx, y).y >= r.bottom) break;
        for (int32_t x = mx;; x += kGrid) {
            const peg::PegPoint p = screenOf(view, x, y);
            if (p.x >= r.right) break;
            if (peg::PegScreen* screen = peg::getPegScreen())
                screen->rectangle(widget, peg::PegRectangle::of(p.x - 1, p.y - 1, p.x + 1, p.y + 1), set, 0);
        }
    }
    return visible;
}

// The mapping is settled first, because all later steps convert through it; then come band, grid,
// path and markers, each painted over the one before. The working view keeps its own position,
// while other views are aligned to the top of the path.
void CUIStitchEditor::draw(peg::PegThing* widget, CUICSewStitchView* view) {
    const peg::PegRectangle r = widget->clientRect();
    UIF::CUIFStreamedBitmapProvider* bitmap = marker();
    auto* named = dynamic_cast<UIF::CUIFWidget*>(widget);
    const bool working =
        named != nullptr && named->styleName() != nullptr && std::strcmp(named->styleName(), kWorkingView) == 0;
    CUICSewStitchSnapshot::CMapping& m = view->mapping;
    if (recentre_ && working) {
        if (const CEditorPoint* p = play_ != nullptr ? play_ : current_) {
            const peg::PegPoint s = screenOf(view, p->x, p->y);
            // Zero while the point is inside a margin of 15 pixels at the sides and 30 at top and
            // bottom, otherwise the overshoot. With r.right 300 and s.x 310 the limit is 285, so
            // ox is 25 and the picture moves 25 pixels left.
            const int32_t ox = s.x > r.right - 15 ? s.x - (r.right - 15) : s.x < r.left + 15 ? s.x - (r.left + 15) : 0;
            const int32_t oy = s.y > r.bottom - 30 ? s.y - (r.bottom - 30) : s.y < r.top + 30 ? s.y - (r.top + 30) : 0;
            m.setScreenCentreX(m.screenCentreX() - ox);
            m.setScreenCentreY(m.screenCentreY() - oy);
        } else {
            // Without a point to follow, model x 0 goes to the middle of the view and model y 0 to
            // its top edge.
            m.setScreenCentreX((r.left + r.right) / 2);
            m.setModelCentreX(0);
            m.setScreenCentreY(r.top);
            m.setModelCentreY(0);
        }
        // Cleared here, inside the working view's branch, so drawing another view first does not
        // use up the request.
        recentre_ = false;
    }
    if (working) {
        // Moves the anchor to the middle of the view without moving the picture: the model point
        // now shown there is read before the setters change the mapping. With a width lock, model
        // x 0 is pinned to the middle instead, which undoes a sideways shift.
        int32_t cx = (r.left + r.right) / 2;
        int32_t cy = (r.top + r.bottom) / 2;
        m.mapToModel(cx, cy);
        m.setScreenCentreX((r.left + r.right) / 2);
        m.setScreenCentreY((r.top + r.bottom) / 2);
        m.setModelCentreX(widthLock_->value() > 0 ? 0 : cx);
        m.setModelCentreY(cy);
    } else {
        // Starting from the first point's y, not 0, lets a path that lies wholly at positive y
        // still begin at the top edge.
        int32_t smallest = first_ != nullptr ? first_->y : 0;
        for (const CEditorPoint* p = first_; p != nullptr; p = p->next) smallest = std::min(smallest, p->y);
        m.setScreenCentreY(r.top);
        m.setModelCentreY(smallest);
    }
    if (view->gridColor.isSet() && widthLock_->value() > 0) {
        // Half the band in model units: a width of 9 gives 4500 on either side of model x 0.
        const auto edge = static_cast<int32_t>(widthLock_->value() * 500);
        if (peg::PegScreen* screen = peg::getPegScreen())
            screen->rectangle(
                widget, peg::PegRectangle::of(screenOf(view, -edge, 0).x, r.top, screenOf(view, edge, 0).x, r.bottom),
                colours(view->gridColor, true), 0);
    }
    const bool grid = gridSnap_ ? drawSnapGrid(widget, view) : drawMillimetreGrid(widget, view);
    if (first_ == nullptr) return;
    const CEditorPoint* last = lastPoint();
    const peg::PegColourSet stitch = colours(view->stitchColor, false);
    const peg::PegColourSet highlight = colours(view->highlightColor, false);
    // Grows by the path's height after each repetition, so the next one starts at the y where this
    // one ended: with first y 0 and last y 2000 the offsets are 0, 2000, 4000.
    int32_t offset = 0;
    for (int32_t repetition = 0; repetition < std::max(1, view->patternRepetitions); ++repetition) {
        peg::PegPoint previous{};
        peg::PegPoint firstScreen{};
        // Counts the selection ends met so far, anchor_ and current_ in either order. With points
        // A to E, anchor B and current D, the segments B-C and C-D see 1 and are highlighted. Both
        // ends on one point, or no anchor, reset it to 0 and highlight nothing.
        int32_t passed = 0;
        for (const CEditorPoint* p = first_; p != nullptr; p = p->next) {
            const peg::PegPoint s = screenOf(view, p->x, p->y + offset);
            const bool marks = view->showNeedlePosition && grid && !p->hasFlags(CEditorPoint::kStroke);
            if (p == first_) {
                firstScreen = s;
                if (marks) circle(widget, s, 1, p == anchor_ ? view->highlightColor : view->stitchColor, 1);
            } else if (inside(r, previous) || inside(r, s)) {
                int32_t width = view->lineWidth;
                const peg::PegColourSet* set = &stitch;
                if (view->highlightMode == 1 && passed != 0) {
                    width = 1;
                    set = &highlight;
                }
                // Comes after the highlight choice, so a triple stitch stays 2 wide even when
                // highlighted.
                if (p->hasFlags(CEditorPoint::kTriple)) width = 2;
                UIF::screenDrawLine(widget, previous.x, previous.y, s.x, s.y, *set, width);
                if (marks) circle(widget, s, width, set == &highlight ? view->highlightColor : view->stitchColor, 1);
            }
            previous = s;
            if (p == current_) ++passed;
            if (p == anchor_) ++passed;
            if (passed >= 2 || anchor_ == nullptr) passed = 0;
            // Leaves after the segment to the playing point is drawn, so the path appears to grow
            // with playback.
            if (view->showNeedlePosition && p == play_) break;
        }
        if (view->showNeedlePosition) {
            if (play_ != nullptr) {
                const CEditorPoint* at = play_;
                // In phase 1 the marker still sits on the point before; the first point has no
                // predecessor and keeps the marker itself.
                if (phase_ == 1)
                    if (const CEditorPoint* before = predecessorOf(play_)) at = before;
                drawMarker(widget, bitmap, screenOf(view, at->x, at->y + offset));
            } else {
                if (anchor_ != nullptr)
                    circle(widget, screenOf(view, anchor_->x, anchor_->y + offset), 6, view->highlightColor, 2);
                if (current_ != nullptr) drawMarker(widget, bitmap, screenOf(view, current_->x, current_->y + offset));
            }
        }
        // The next repetition starts at this y but at the first point's x, so a level line bridges
        // the gap; with equal x there is none to bridge.
        if (view->patternRepetitions > 1 && previous.x != firstScreen.x)
            UIF::screenDrawLine(widget, previous.x, previous.y, firstScreen.x, previous.y, stitch, 1);
        offset += last->y - first_->y;
    }
}

}  // namespace UICSew
