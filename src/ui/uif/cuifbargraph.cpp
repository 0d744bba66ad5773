/*
 * Shows a model's value as a bar or as bitmap markers, and lets a touch set it. Drawing, marker
 * placement and touch all take their limits from range and map along the longer side, left to
 * right or bottom to top. Model and setting changes arrive at modelChanged, which also moves a
 * separate marker widget, found by id among the children of the bar's ancestors. The model may be
 * null, and the code that uses it checks for that first.
 */
#include "uif/cuifbargraph.h"

#include <algorithm>
#include <cmath>

#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/uifscreen.h"

namespace UIF {

namespace {

// Toward zero, saturating: NaN gives 0.
int32_t trunc32(double value) { return peg::saturateToInt32(value); }

// The range put in order and the value clamped into it (not a number: the minimum); false when
// the span is empty.
bool ordered(float& minimum, float& maximum, float& value) {
    if (minimum > maximum) std::swap(minimum, maximum);
    // Not a number is tested first because std::clamp would hand it back unchanged, its
    // comparisons all being false.
    value = std::isnan(value) ? minimum : std::clamp(value, minimum, maximum);
    // Callers divide by this span, so they must stop when the result is false.
    return maximum - minimum > 0;
}

// The descriptor's bitmap for the room its alignment leaves in the area (the picture drawn for
// that room where there is one).
peg::PegBitmap* markerBitmap(CUIFBitmapDescriptor* descriptor, const peg::PegRectangle& area) {
    if (!descriptor || !descriptor->provider()) return nullptr;
    const peg::PegRectangle room = descriptor->alignment().room(area);
    return descriptor->provider()->pegBitmapFor(room.width(), room.height());
}

}  // namespace

CUIFBarGraph::CUIFBarGraph(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFWidget(x, y, width, height, id, style) {
    setModel(new CUIFDefaultValueModel);
}

CUIFBarGraph::CUIFBarGraph(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model, uint16_t id,
                           uint16_t style)
    : CUIFWidget(x, y, width, height, id, style) {
    setModel(model);
}

// Setting null ends the observation, so the model does not keep a callback to a destroyed bar.
CUIFBarGraph::~CUIFBarGraph() { setModel(nullptr); }

void CUIFBarGraph::setModel(CUIFValueModel* model) {
    if (model == model_) return;
    exchangeObserved(model_, model, static_cast<CUIFModelCB*>(this));
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

void CUIFBarGraph::setSpanFromDefault(bool on) {
    // Like the setters below, returns early when nothing changes, which spares a refresh and a
    // marker placement.
    if (on == spanFromDefault_) return;
    spanFromDefault_ = on;
    modelChanged();
}

void CUIFBarGraph::setDrawMode(bool markers) {
    if (markers == markers_) return;
    markers_ = markers;
    modelChanged();
}

void CUIFBarGraph::setMarkerId(uint16_t id) {
    if (id == markerId_) return;
    markerId_ = id;
    modelChanged();
}

void CUIFBarGraph::setMarkDefault(bool on) {
    if (on == markDefault_) return;
    markDefault_ = on;
    modelChanged();
}

void CUIFBarGraph::modelChanged() {
    CUIFWidget::modelChanged();
    // A changed value moves the separate marker too, which the base class knows nothing of.
    if (markerId_ != 0) placeMarker();
}

void CUIFBarGraph::range(float& minimum, float& maximum) {
    // Equal own limits mean that none are set, and the model's apply. Without a model both are 0,
    // an empty span that ordered rejects.
    if (rangeMax_ == rangeMin_) {
        minimum = model_ ? model_->minimum() : 0;
        maximum = model_ ? model_->maximum() : 0;
    } else {
        minimum = rangeMin_;
        maximum = rangeMax_;
    }
}

void CUIFBarGraph::drawContent() {
    if (markers_)
        drawMarkers();
    else
        drawBar();
}

void CUIFBarGraph::drawBar() {
    // Aspect 0 supplies the frame and its kind, aspect 2 the bar's colours. Without both, nothing
    // is drawn.
    CUIFVisualAspect* normal = findVisualAspect(0);
    CUIFVisualAspect* active = findVisualAspect(2);
    if (!model_ || !normal || !active) return;
    float v = markDefault_ ? model_->defaultValue() : model_->value();
    float mn, mx;
    range(mn, mx);
    if (!ordered(mn, mx, v)) return;
    const double span = double{mx} - mn;
    const double d = model_->defaultValue();
    const double lo = std::min<double>(v, d);
    const double hi = std::max<double>(v, d);
    const peg::PegRectangle& r = real_;
    const int32_t W = r.width();
    const int32_t H = r.height();
    int32_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    if (H < W) {
        // The final -1 is there because right is inclusive. With r.left 10, W 100, range 0 to 50
        // and value 25, right is 59, giving 50 pixels. At the minimum right is r.left - 1, an
        // empty bar.
        right = trunc32(W * (v - mn) / span + r.left - 1);
        if (spanFromDefault_) {
            left = trunc32(W * (lo - mn) / span + r.left - 1);
            right = trunc32(W * (hi - mn) / span + r.left - 1);
        }
    } else if (H > W) {
        // Grows upward from the bottom. With bottom 109, H 100 and a half-way value, top is 60, so
        // 60 to 109 is filled.
        top = trunc32(r.bottom - H * (v - mn) / span + 1);
        if (spanFromDefault_) {
            top = trunc32(r.bottom - H * (hi - mn) / span + 1);
            bottom = trunc32(r.bottom - H * (lo - mn) / span + 1);
        }
    } else {
        // A square widget grows on both axes from its bottom right corner, and spanFromDefault_
        // has no effect. The ellipse case below uses only the resulting size and centres it.
        left = trunc32(r.right + 1 - W * (v - mn) / span);
        top = trunc32(r.bottom - H * (v - mn) / span + 1);
    }
    const peg::PegRectangle bar = peg::PegRectangle::of(left, top, right, bottom);
    const bool isOn = model_->isActive();
    if (active->frameKind() == CUIFVisualAspect::kFrameNone) {
        // The active aspect's two colours serve as on and off: frameColor while the model is
        // active, fillColor otherwise.
        CUIFColor& colour = isOn ? active->frameColor() : active->fillColor();
        if (!colour.isSet() || bar.isEmpty()) return;
        screenDrawRectangle(bar, {colour.packed(), colour.packed(), peg::kFillPlain}, 0);
        return;
    }
    CUIFColor& frame = normal->frameColor();
    CUIFColor& fill = isOn ? active->frameColor() : active->fillColor();
    const peg::PegColourSet colours{frame.packed(), fill.packed(),
                                    fill.isSet() ? fill.fillFlags() : uint8_t{peg::kFillNone}};
    if (normal->frameKind() == CUIFVisualAspect::kFrameEllipse) {
        // With W 40 and a bar 20 wide, 10 pixels come off each side, so the ellipse grows from the
        // middle.
        const int32_t shrinkX = (W - bar.width()) / 2;
        const int32_t shrinkY = (H - bar.height()) / 2;
        const peg::PegRectangle centred =
            peg::PegRectangle::of(r.left + shrinkX, r.top + shrinkY, r.right - shrinkX, r.bottom - shrinkY);
        // An unset frame colour gives line width 0, leaving just the fill.
        if (!centred.isEmpty()) screenDrawEllipse(centred, colours, frame.isSet() ? 2 : 0);
        return;
    }
    if (!bar.isEmpty()) screenDrawRectangle(bar, colours, frame.isSet() ? 1 : 0);
}

void CUIFBarGraph::drawMarkers() {
    CUIFVisualAspect* normal = findVisualAspect(0);
    CUIFVisualAspect* active = findVisualAspect(2);
    if (!model_ || !normal || !active) return;
    float v = model_->value();
    float mn, mx;
    range(mn, mx);
    if (!ordered(mn, mx, v)) return;
    const double span = double{mx} - mn;
    const peg::PegRectangle& r = real_;
    const int32_t W = r.width();
    const int32_t H = r.height();
    auto draw = [&](CUIFBitmapDescriptor* descriptor, double x) {
        // A descriptor without a bitmap is skipped, so either marker may be absent.
        peg::PegBitmap* bitmap = markerBitmap(descriptor, r);
        if (!bitmap) return;
        const int32_t bw = bitmap->width;
        const int32_t bh = bitmap->height;
        int32_t left, top;
        if (H < W) {
            // The alignment says which side of the value the bitmap lies on: 0 puts it before the
            // value, 2 starts it at the value, and anything else keeps it within the bar.
            const int32_t align = descriptor->alignment().horizontal();
            if (align == 0)
                left = trunc32(W * (x - mn) / span + r.left - bw);
            else if (align == 2)
                left = trunc32(W * (x - mn) / span + r.left);
            else
                left = trunc32((W - bw) * (x - mn) / span + r.left);
            top = r.top + (H - bh) / 2;
        } else {
            const int32_t align = descriptor->alignment().vertical();
            if (align == 0)
                top = trunc32(r.bottom - H * (x - mn) / span) - bh + 1;
            else if (align == 2)
                top = trunc32(r.bottom - H * (x - mn) / span);
            else
                top = trunc32(r.bottom - (H - bh) * (x - mn) / span) - bh + 1;
            left = r.left + (W - bw) / 2;
        }
        screenDrawBitmap(this, peg::PegPoint::of(left, top).packed(), bitmap, false);
    };
    // The default's marker is drawn first, so the value's marker lies on top where they overlap.
    draw(active->bitmapIfAny(), model_->defaultValue());
    draw(active->iconIfAny(), v);
}

void CUIFBarGraph::drawFrame() {
    // Aspect 4 is used only while the base class reports state 4. The qualified call bypasses
    // overrides of visualState.
    CUIFVisualAspect* aspect = findVisualAspect(CUIFWidget::visualState() == 4 ? 4 : 0);
    if (!model_ || !aspect) return;
    const int32_t kind = aspect->frameKind();
    // For this kind drawBar draws the ellipse with its outline, so no rectangle is wanted behind
    // it.
    if (kind == CUIFVisualAspect::kFrameEllipse) return;
    CUIFColor& frame = aspect->frameColor();
    CUIFColor& fill = aspect->fillColor();
    int32_t width = kind == CUIFVisualAspect::kFrameNone ? 0 : kind == CUIFVisualAspect::kFrameDouble ? 2 : 1;
    if (!frame.isSet()) width = 0;
    if (!frame.isSet() && !fill.isSet()) return;
    screenDrawRectangle(
        client_, {frame.packed(), fill.packed(), fill.isSet() ? fill.fillFlags() : uint8_t{peg::kFillNone}}, width);
}

void CUIFBarGraph::placeMarker() {
    if (!hasStatus(peg::kStatusVisible) || !model_ || !model_->isVisible() || markerId_ == 0) return;
    peg::PegThing* marker = nullptr;
    // Looks through the direct children of the parent, then of the grandparent and so on upward.
    // The nearest level with a match wins, and deeper descendants are not searched.
    for (peg::PegThing* up = parent(); up && !marker; up = up->parent()) {
        for (peg::PegThing* child = up->firstChild(); child; child = child->nextSibling()) {
            if (child->id() == markerId_) {
                marker = child;
                break;
            }
        }
    }
    if (!marker) return;
    float v = markDefault_ ? model_->defaultValue() : model_->value();
    float mn, mx;
    range(mn, mx);
    if (!ordered(mn, mx, v)) return;
    const double span = double{mx} - mn;
    const int32_t ws = width();
    const int32_t hs = height();
    int32_t mw = marker->realRect().width();
    int32_t mh = marker->realRect().height();
    // A widget's own width and height are used, since its current rectangle may be empty while
    // hidden.
    if (marker->type() == peg::kTypeWidget) {
        mw = static_cast<CUIFWidget*>(marker)->width();
        mh = static_cast<CUIFWidget*>(marker)->height();
    }
    const peg::PegRectangle old = marker->realRect();
    int32_t left = old.left;
    int32_t top = old.top;
    if (hs < ws)
        left = trunc32(ws * (v - mn) / span + real_.left) - mw / 2;
    else
        top = trunc32(real_.bottom - hs * (v - mn) / span) - mh / 2;
    // A marker its model hides keeps an empty rectangle, but is placed by its own size, so that it
    // shows inside its parent once it is shown again.
    int32_t right = left + mw - 1;
    int32_t bottom = top + mh - 1;
    if (peg::PegThing* holder = marker->parent()) {
        const peg::PegRectangle& p = holder->realRect();
        auto shift = [](int32_t& a, int32_t& b, int32_t by) {
            a += by;
            b += by;
        };
        // Keeps the marker inside its parent by moving it, never by shrinking it. One wider than
        // the parent ends flush with the right edge, as that correction comes last.
        if (left < p.left) shift(left, right, p.left - left);
        if (right > p.right) shift(left, right, p.right - right);
        if (top < p.top) shift(top, bottom, p.top - top);
        if (bottom > p.bottom) shift(top, bottom, p.bottom - bottom);
    }
    if (left == old.left && top == old.top) return;
    // A hidden marker takes the new position but stays empty, with right and bottom one less than
    // left and top.
    if (old.isEmpty()) {
        right = left - 1;
        bottom = top - 1;
    }
    // The area it leaves and the one it takes are drawn again: the marker may stand out of the bar's.
    const peg::PegRectangle leftBehind = marker->clipRect();
    // The old clip rectangle has to be read before this call, which changes it.
    marker->resize(peg::PegRectangle::of(left, top, right, bottom));
    if (marker->isVisible()) {
        invalidateArea(leftBehind);
        invalidateArea(marker->clipRect());
    }
}

void CUIFBarGraph::setValueFromPoint(peg::PegPoint point) {
    if (!model_) return;
    float mn, mx;
    range(mn, mx);
    const peg::PegRectangle& r = real_;
    double c;
    if (r.height() < r.width()) {
        // The offset may reach w itself, one pixel beyond the last column. With w 100, the last
        // column gives 0.99 and a captured drag past it gives 1, the maximum.
        const int32_t w = r.width();
        c = static_cast<double>(std::clamp<int32_t>(point.x - r.left, 0, w)) / w;
    } else {
        const int32_t h = r.height();
        c = static_cast<double>(std::clamp<int32_t>(r.bottom - point.y, 0, h)) / h;
    }
    model_->setValue(static_cast<float>(mn + (double{mx} - mn) * c));
}

int32_t CUIFBarGraph::message(const peg::PegMessage& message) {
    if (touch_) {
        const CUIFPosition at{0, 0, message.point.x, message.point.y, message.data != 0};
        switch (message.type) {
            case peg::kMsgPointerDown:
                // The capture keeps the drag coming here when the pointer leaves the bar, and the
                // release branch below acts only while it is held.
                capturePointer();
                setValueFromPoint(message.point);
                performPressActions(at);
                break;
            case peg::kMsgPointerUp:
                if (hasStatus(peg::kStatusHasCapture)) {
                    // The release actions run while the capture is still held. The loop then gives
                    // it up until the status is gone, as one call may not be enough.
                    performReleaseActions(at);
                    while (hasStatus(peg::kStatusHasCapture)) releasePointer();
                }
                break;
            case peg::kMsgPointerMove:
                if (message.data != 0) {
                    const peg::PegRectangle& r = real_;
                    // A pressed pointer that slides in from elsewhere is captured only within 40
                    // pixels of an end. Further in, it passes without changing the value.
                    const bool nearEnd = r.height() < r.width()
                                             ? (message.point.x - r.left < 40 || r.right - message.point.x < 40)
                                             : (message.point.y - r.top < 40 || r.bottom - message.point.y < 40);
                    if (!hasStatus(peg::kStatusHasCapture) && nearEnd) capturePointer();
                    if (hasStatus(peg::kStatusHasCapture)) setValueFromPoint(message.point);
                }
                break;
            default:
                break;
        }
    }
    const int32_t result = CUIFWidget::message(message);
    // placeMarker does nothing unless the bar has its visible status, so it runs after the base
    // class has handled the show message.
    if (message.type == peg::kMsgShow && markerId_ != 0) placeMarker();
    return result;
}

}  // namespace UIF
