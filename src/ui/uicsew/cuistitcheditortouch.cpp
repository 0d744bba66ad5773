// The stitch editor's touch input: pointer events on a widget named like a stitch view, mapped
// to micrometres through that view, become points by the touch mode.
#include <algorithm>
#include <cstdlib>

#include "peg/pegrecords.h"
#include "peg/pegthing.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/cuistitcheditor.h"
#include "uif/cuifwidget.h"

namespace UICSew {

namespace {

// Null for a source that is no CUIFWidget, has no style name or names no known view; perform then
// ignores the event.
CUICSewStitchView* viewOf(peg::PegThing* source) {
    auto* widget = dynamic_cast<UIF::CUIFWidget*>(source);
    return widget != nullptr && widget->styleName() != nullptr ? CUICSewStitchView::find(widget->styleName()) : nullptr;
}

}  // namespace

// The input holds one reference to its touch mode from here until the destructor releases it.
CUIStitchEditor::CTouchInput::CTouchInput(CUIStitchEditor* editor) : editor_(editor), mode_(new CModelTouchMode()) {
    mode_->retain();
}

CUIStitchEditor::CTouchInput::~CTouchInput() { mode_->release(); }

// Runs idle, pressed, dragging and back to idle on release. The press acts at once; the event that
// passes the drag threshold just changes the state, and dragging work begins with the next one.
void CUIStitchEditor::CTouchInput::perform(peg::PegThing* source, const UIF::CUIFPosition& position) {
    CUICSewStitchView* view = viewOf(source);
    if (view == nullptr || editor_->isPlaying()) return;
    int32_t mx = position.x;
    int32_t my = position.y;
    view->mapping.mapToModel(mx, my);
    const int32_t mode = mode_->mode();
    if (position.pressed) {
        if (state_ == kIdle) {
            press(mx, my, position, view);
        } else if (state_ == kPressed) {
            // Distance is measured from the press position, not from the last event, so slow
            // movement adds up and a trembling finger does not start a drag.
            if ((position.dx != 0 || position.dy != 0) &&
                (std::abs(position.x - pressX_) > kDragPixels || std::abs(position.y - pressY_) > kDragPixels))
                state_ = kDragging;
        } else {
            drag(mx, my, position, source, view);
        }
        return;
    }
    // Simplifying and snapping come before recordHistory, so the recorded step holds the finished
    // shape. Mode 2 moves the view and not the points, so it records nothing.
    if (state_ == kDragging && mode == 1) editor_->simplifyStroke();
    if (state_ == kDragging && mode == 3) editor_->snapPointsToGrid(editor_->selectedPoints());
    if (state_ != kIdle && mode != 2) editor_->recordHistory();
    state_ = kIdle;
}

void CUIStitchEditor::CTouchInput::press(int32_t mx, int32_t my, const UIF::CUIFPosition& position,
                                         CUICSewStitchView* view) {
    state_ = kPressed;
    pressX_ = position.x;
    pressY_ = position.y;
    // The finger's model position before any snapping; drag measures its movement from here.
    lastX_ = mx;
    lastY_ = my;
    const int32_t mode = mode_->mode();
    if (mode == 0 || mode == 1) {
        const CEditorPoint* current = editor_->currentPoint();
        // Read before addPoint, because currentPoint() is then the new point, which takes over
        // this flag.
        const bool triple = current != nullptr && current->hasFlags(CEditorPoint::kTriple);
        if (current != nullptr) {
            int32_t sx = current->x;
            int32_t sy = current->y;
            view->mapping.mapToScreen(sx, sy);
            // The axes are tested separately, so a press nearly below the current point takes its
            // x and gives a straight stitch. Comparing in screen pixels keeps the tolerance the
            // same at any zoom.
            if (std::abs(sx - position.x) < kSnapPixels) mx = current->x;
            if (std::abs(sy - position.y) < kSnapPixels) my = current->y;
        }
        editor_->markSelection(false);
        mx = editor_->clampToWidth(mx);
        editor_->snapToGrid(mx, my);
        editor_->addPoint(mx, my);
        editor_->currentPoint()->setFlags(CEditorPoint::kTriple, triple);
        editor_->limitPointCount();
    } else if (mode == 3) {
        editor_->selectPoint(editor_->nearestPoint(mx, my));
    }
}

void CUIStitchEditor::CTouchInput::drag(int32_t mx, int32_t my, const UIF::CUIFPosition& position,
                                        peg::PegThing* widget, CUICSewStitchView* view) {
    switch (mode_->mode()) {
        case 0:
            // The point is deleted and added anew at each event, so it follows the finger instead
            // of leaving a trail.
            editor_->perform(kDelete);
            editor_->snapToGrid(mx, my);
            editor_->addPoint(mx, my);
            editor_->limitPointCount();
            break;
        case 1: {
            if (editor_->anchor() == nullptr) editor_->markSelection(true);
            editor_->addStrokePoint(mx, my);
            const CEditorPoint* added = editor_->currentPoint();
            // From here on the stored point's coordinates count, not the finger's, so the next
            // segment's repaint area starts where the point really is.
            mx = added->x;
            my = added->y;
            // At the end of the path the point stands in for its missing successor and does not
            // widen the area.
            const CEditorPoint* after = added->next != nullptr ? added->next : added;
            int32_t xs[3] = {added->x, lastX_, after->x};
            int32_t ys[3] = {added->y, lastY_, after->y};
            // Bounding box on the screen of the last, the new and the following point, so just the
            // changed segments are repainted. Points (110,58), (100,50) and (120,40) give 100 to
            // 120 by 40 to 58, plus the margin.
            int32_t left = 0, top = 0, right = 0, bottom = 0;
            for (int32_t i = 0; i < 3; ++i) {
                view->mapping.mapToScreen(xs[i], ys[i]);
                left = i == 0 ? xs[i] : std::min(left, xs[i]);
                right = i == 0 ? xs[i] : std::max(right, xs[i]);
                top = i == 0 ? ys[i] : std::min(top, ys[i]);
                bottom = i == 0 ? ys[i] : std::max(bottom, ys[i]);
            }
            UIF::CUIFWidget::invalidateArea(peg::PegRectangle::of(left - kStrokeMargin, top - kStrokeMargin,
                                                                  right + kStrokeMargin, bottom + kStrokeMargin));
            lastX_ = mx;
            lastY_ = my;
            break;
        }
        case 2:
            view->mapping.setScreenCentreY(view->mapping.screenCentreY() + position.dy);
            // With a width lock, drawing pins model x 0 to the middle, so sideways movement is
            // left out here.
            if (editor_->widthLockModel()->value() == 0)
                view->mapping.setScreenCentreX(view->mapping.screenCentreX() + position.dx);
            if (auto* shown = dynamic_cast<UIF::CUIFWidget*>(widget)) shown->invalidate(false);
            break;
        case 3:
            if (editor_->currentPoint() != nullptr) {
                // Moves by the difference since the last event: a press at x 1000 followed by
                // drags to 1300 and 1500 moves the points by 300 and then 200. Without updating
                // lastX_ and lastY_ the first 300 would count twice.
                editor_->movePoints(editor_->selectedPoints(), mx - lastX_, my - lastY_);
                lastX_ = mx;
                lastY_ = my;
            }
            break;
        default:
            break;
    }
}

}  // namespace UICSew
