/*
 * Keeps named views that map stitch coordinates onto a widget. A view is created on first lookup
 * by name and lives until releaseAll(). The mode decides how the mapping is set: fitted when
 * prepareMapping() runs, fitted once when a widget captures the focus, or centred on the origin or
 * the needle. Changes of the element pointer reach followNeedle(), which moves the model centre at
 * once or through an animated transition. Actions and the zoom model point back to the view, so
 * its destructor detaches them.
 */
#include "uicsew/cuicsewstitchview.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "peg/pegthing.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"
#include "uicsew/uicsewparameters.h"
#include "uif/cuiffader.h"
#include "uif/cuifwidget.h"

namespace UICSew {

namespace {

constexpr int32_t kPanDirection = 1;
constexpr int32_t kPanEasing = 4;
constexpr int32_t kPanDurationMs = 500;

// The extent of one repetition without balance; false when the snapshot has no points.
bool singleExtent(CUICSewStitchSnapshot* shown, int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY) {
    // getExtent() only widens what it is given, so the box starts inside out. Without points it
    // stays that way, which the test minX > maxX detects, and callers get an all-zero box instead
    // of the extreme values.
    minX = minY = INT32_MAX;
    maxX = maxY = INT32_MIN;
    shown->getExtent(minX, maxX, minY, maxY, false, true);
    if (minX > maxX) {
        minX = maxX = minY = maxY = 0;
        return false;
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------------ nested actions and model

CUICSewStitchView::CFocusAction::CFocusAction(CUICSewStitchView* view) : view_(view) {
    // The view stores a plain pointer, so an action that is still attached has to take itself off
    // the list when it dies.
    if (view_ != nullptr) view_->focusActions_.push_back(this);
}

CUICSewStitchView::CFocusAction::~CFocusAction() {
    if (view_ == nullptr) return;
    std::vector<CFocusAction*>& actions = view_->focusActions_;
    actions.erase(std::find(actions.begin(), actions.end(), this));
}

CUICSewStitchView::CActionCaptureFocus::~CActionCaptureFocus() {
    // Gives the focus back only while it still belongs to the widget this action captured; a later
    // capture by another widget is left alone.
    if (view_ != nullptr && captured_ != nullptr && view_->focusWidget == captured_) view_->captureFocus(nullptr);
}

void CUICSewStitchView::CActionCaptureFocus::perform(peg::PegThing* widget) {
    if (view_ == nullptr) return;
    // A widget that is not a CUIFWidget yields null here, and the next call then releases the
    // focus.
    captured_ = dynamic_cast<UIF::CUIFWidget*>(widget);
    view_->captureFocus(captured_);
}

void CUICSewStitchView::CActionReleaseFocus::perform(peg::PegThing*) {
    if (view_ != nullptr) view_->captureFocus(nullptr);
}

CUICSewStitchView::CActionMappingTransition::~CActionMappingTransition() { stop(); }

void CUICSewStitchView::CActionMappingTransition::stop() {
    if (animator_ == nullptr) return;
    UIF::CUIFFader* animator = animator_;
    // Cleared before the animator is stopped, so a nested stop() returns at once and the reference
    // is released only once.
    animator_ = nullptr;
    animator->stop();
    animator->setPositionAction(nullptr);
    animator->release();
}

void CUICSewStitchView::CActionMappingTransition::start(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    stop();
    // The fader takes a start and a distance, not an end: going from x 100 to 40 passes 100 and
    // -60.
    animator_ = new UIF::CUIFFader(kPanDirection, x0, y0, x1 - x0, y1 - y0, kPanEasing, kPanDurationMs, this, nullptr);
    animator_->retain();
    animator_->perform(nullptr);
}

void CUICSewStitchView::CActionMappingTransition::perform(peg::PegThing*, const UIF::CUIFPosition& position) {
    // view_ is used unchecked, so the animation must be stopped before the view goes away.
    view_->moveModelCenter(position.x, position.y);
}

bool CUICSewStitchView::CActionMappingTransition::isRunning() const {
    return animator_ != nullptr && animator_->isRunning();
}

float CUICSewStitchView::CModelZoom::value() { return view_ != nullptr ? view_->zoom() : defaultValue(); }

void CUICSewStitchView::CModelZoom::setValue(float zoom) {
    if (view_ != nullptr) view_->setZoom(zoom);
}

// ------------------------------------------------------------------ registry

std::map<std::string, CUICSewStitchView*>& CUICSewStitchView::registry() {
    static std::map<std::string, CUICSewStitchView*> views;
    return views;
}

CUICSewStitchView* CUICSewStitchView::get(const char* name) {
    if (name == nullptr) return nullptr;
    CUICSewStitchView*& view = registry()[name];
    // operator[] has just inserted a null entry for an unknown name; the reference fills it in
    // place.
    if (view == nullptr) view = new CUICSewStitchView(name);
    return view;
}

CUICSewStitchView* CUICSewStitchView::find(const char* name) {
    if (name == nullptr) return nullptr;
    const auto found = registry().find(name);
    return found != registry().end() ? found->second : nullptr;
}

CUICSewStitchView::CModelZoom* CUICSewStitchView::zoomModelOf(const char* name) {
    CUICSewStitchView* view = find(name);
    return view != nullptr ? view->zoomModel() : nullptr;
}

void CUICSewStitchView::releaseAll() {
    std::map<std::string, CUICSewStitchView*> views;
    // Emptying the registry first means that a lookup made while the views are being deleted
    // cannot find a dying view or disturb this loop.
    views.swap(registry());
    for (auto& [name, view] : views) delete view;
    lastFollowedPattern = 0;
    CUICSewStitchSnapshotPattern::releaseMarkers();
}

// ------------------------------------------------------------------ view

CUICSewStitchView::CUICSewStitchView(const char* name)
    : name(name != nullptr ? name : ""),
      announcements(nullptr,
                    [this](const MMU::CRcPtrConst<PARI::CParameter>& parameter) { onParameterChanged(parameter); }),
      mappingTransition(new CActionMappingTransition(this)) {
    mappingTransition->retain();
    announcements.follow(kSewElementPointerIndex);
}

CUICSewStitchView::~CUICSewStitchView() {
    // Notifications end first, then the animation, because both call back into this view.
    announcements.leaveAll();
    mappingTransition->stop();
    mappingTransition->release();
    if (zoomModel_ != nullptr) {
        zoomModel_->detach();
        zoomModel_->release();
    }
    for (CFocusAction* action : focusActions_) action->detach();
}

CUICSewStitchView::CModelZoom* CUICSewStitchView::zoomModel() {
    if (zoomModel_ == nullptr) {
        zoomModel_ = new CModelZoom(this);
        zoomModel_->retain();
    }
    return zoomModel_;
}

void CUICSewStitchView::setZoom(float zoom) {
    // An unchanged zoom stops here, so an observer that writes the same value back does not set
    // off another round of notifications.
    if (zoom == mapping.zoom()) return;
    mapping.setZoom(zoom);
    if (zoomModel_ != nullptr) zoomModel_->notifyObservers();
    if (focusWidget != nullptr) focusWidget->invalidate(false);
}

// Mode 1 falls to the default and keeps the mapping made by captureFocus(). The fitting modes
// leave a margin of 2 on each side: a client area from 0 to 200 is fitted into 2 to 198. With no
// snapshot or no points they fit a zero box at the origin.
void CUICSewStitchView::prepareMapping(peg::PegThing* widget, CUICSewStitchSnapshot* shown) {
    const peg::PegRectangle client = widget->clientRect();
    const int32_t left = client.left + 2;
    const int32_t top = client.top + 2;
    const int32_t right = client.right - 2;
    const int32_t bottom = client.bottom - 2;
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    switch (mode) {
        case 0:
            if (shown != nullptr) singleExtent(shown, minX, maxX, minY, maxY);
            mapping.fit(minX, minY, maxX, maxY, left, top, right, bottom, true);
            break;
        case 2:
        case 3:
            if (shown != nullptr) singleExtent(shown, minX, maxX, minY, maxY);
            mapping.fitSideways(minX, minY, maxX, maxY, left, top, right, bottom, mode == 2);
            break;
        case 5:
            // Mode 5 takes its model centre from the needle and shares only the screen centre with
            // mode 4.
            followNeedle(shown);
            [[fallthrough]];
        case 4:
            mapping.setScreenCentreX((client.left + client.right) / 2);
            mapping.setScreenCentreY(client.top + centerOffsetY);
            if (mode == 4) {
                mapping.setModelCentreX(0);
                mapping.setModelCentreY(0);
            }
            break;
        default:
            break;
    }
}

void CUICSewStitchView::captureFocus(UIF::CUIFWidget* widget) {
    focusWidget = widget;
    // Releasing the focus leaves the mapping as it was.
    if (widget == nullptr) return;
    const peg::PegRectangle client = widget->clientRect();
    if (mode == 1 && snapshot != nullptr) {
        int32_t minX = 0;
        int32_t maxX = 0;
        int32_t minY = 0;
        int32_t maxY = 0;
        singleExtent(snapshot, minX, maxX, minY, maxY);
        // fitTop and fitBottom reserve extra space: with a client height of 0 to 200, fitTop 20
        // and fitBottom 30, the stitches get 22 to 168.
        mapping.fit(minX, minY, maxX, maxY, client.left + 2, client.top + 2 + fitTop, client.right - 2,
                    client.bottom - 2 - fitBottom, true);
    } else if (mode == 4) {
        mapping.setScreenCentreX((client.left + client.right - centerOffsetX) / 2);
        mapping.setScreenCentreY(client.top + centerOffsetY);
        mapping.setModelCentreX(0);
        mapping.setModelCentreY(0);
    }
}

void CUICSewStitchView::moveModelCenter(int32_t x, int32_t y) {
    mapping.setModelCentreX(x);
    mapping.setModelCentreY(y);
    if (focusWidget != nullptr) focusWidget->invalidate(false);
}

void CUICSewStitchView::followNeedle(CUICSewStitchSnapshot* shown) {
    if (shown == nullptr) return;
    std::vector<int32_t> pointer;
    // A pointer with fewer than three entries (pattern, segment, stitch) leaves the centre
    // unchanged.
    if (!currentLongVector(kSewElementPointerIndex, pointer) || pointer.size() < 3) return;
    const int32_t pattern = pointer[0] < 0 ? 0 : pointer[0];
    const int32_t segment = pointer[1] < 0 ? 0 : pointer[1];
    const int32_t stitch = pointer[2] < 0 ? 0 : pointer[2];
    int32_t x = 0;
    int32_t y = 0;
    shown->getStitchPosition(pattern, segment, stitch, x, y);
    // Small sideways offsets count as the middle, so the picture does not shift with them; y is
    // always followed exactly.
    if (x >= -kFollowDeadBand && x <= kFollowDeadBand) x = 0;
    // A change of pattern pans from the present centre to the new one, but only with a focus
    // widget to repaint.
    if (focusWidget != nullptr && pattern != lastFollowedPattern) {
        lastFollowedPattern = pattern;
        mappingTransition->start(mapping.modelCentreX(), mapping.modelCentreY(), x, y);
    } else if (!mappingTransition->isRunning()) {
        mapping.setModelCentreX(x);
        mapping.setModelCentreY(y);
    }
}

void CUICSewStitchView::onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>&) {
    if (focusWidget != nullptr && mode == 5) followNeedle(snapshot);
}

}  // namespace UICSew
