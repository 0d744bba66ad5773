/*
 * Edits a stitch pattern as a singly linked list of points, with coordinates in thousandths of the
 * unit that the size text shows. current_ and anchor_ mark the ends of the selection, and play_ is
 * the point a replay has reached. Commands pass through canPerform() and perform(), which change
 * the list, the selection or the replay. Edits end by storing a snapshot and notifying observers;
 * snapshots hold copies of the points with positions as numbers, from which restore() rebuilds the
 * pointers. Strokes arrive as flagged raw points that simplifyStroke() thins out and then divides
 * into stitches.
 */
#include "uicsew/cuistitcheditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pari/paramids.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifsimpletextpresentationmodel.h"

namespace UICSew {

namespace {

// Made on first use and never destroyed, so points can still be given back while static objects
// are being torn down at exit. All editors share this pool.
MMU::CPagedPool& pointPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CUIStitchEditor::CEditorPoint));
    return *pool;
}

// To the nearest multiple of the step, halves away from zero.
int32_t roundToGrid(int32_t v, int32_t step) {
    // The arithmetic runs in 64 bits so that adding the half step, or negating the lowest 32-bit
    // value, cannot overflow. With a step of 500, 740 gives (740 + 250) / 500 = 1 and so 500, 750
    // gives 1000, and -750 gives -1000.
    const int64_t half = step / 2;
    const int64_t q = v >= 0 ? (static_cast<int64_t>(v) + half) / step : -((-static_cast<int64_t>(v) + half) / step);
    return static_cast<int32_t>(q * step);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Points

void* CUIStitchEditor::CEditorPoint::operator new(size_t size) {
    // The pool hands out blocks of one size. A derived class with more data would ask for another
    // size and is stopped here instead of writing past its block.
    TQX_CHECK(size == pointPool().getBlockSize());
    return pointPool().allocate();
}

void CUIStitchEditor::CEditorPoint::operator delete(void* address) { pointPool().free(address); }

// Splices a whole chain in behind this point and returns the chain's last point. With A-B in the
// list, A->insertAfter(X) for a chain X-Y gives A-X-Y-B and returns Y. The chain must not be null
// or already part of this list, or the links would form a loop.
CUIStitchEditor::CEditorPoint* CUIStitchEditor::CEditorPoint::insertAfter(CEditorPoint* chain) {
    CEditorPoint* end = chain;
    while (end->next != nullptr) end = end->next;
    end->next = next;
    next = chain;
    return end;
}

// Copies from this point to the end of the list, and the caller owns the result. The next pointer
// of the last copy is not set here, so copy() has to return a point that is not linked to
// anything.
CUIStitchEditor::CEditorPoint* CUIStitchEditor::CEditorPoint::copyAll() const {
    CEditorPoint* head = copy();
    CEditorPoint* tail = head;
    for (const CEditorPoint* p = next; p != nullptr; p = p->next) tail = tail->next = p->copy();
    return head;
}

void CUIStitchEditor::CEditorPoint::moveAllBy(int32_t dx, int32_t dy) {
    for (CEditorPoint* p = this; p != nullptr; p = p->next) p->moveBy(dx, dy);
}

void CUIStitchEditor::CEditorPoint::deleteChain(CEditorPoint* first) {
    while (first != nullptr) {
        // The successor is read before the delete, because the point's memory goes back to the
        // pool.
        CEditorPoint* next = first->next;
        delete first;
        first = next;
    }
}

// ---------------------------------------------------------------------------------------------
// History

void CUIStitchEditor::CEditorHistory::record(const CEditorPoint* first, int32_t current, int32_t anchor) {
    // Drops the snapshots that undo has stepped back over: once a new state is recorded, redo has
    // nothing valid to go to. With five snapshots and index_ at 2, the last two are deleted.
    while (static_cast<int32_t>(snapshots_.size()) > index_ + 1) {
        CEditorPoint::deleteChain(snapshots_.back().points);
        snapshots_.pop_back();
    }
    // The oldest snapshots go before the new one is added, so at most kDepth + 1 remain: the
    // present state and kDepth states to go back to. Each snapshot owns its chain, which must be
    // deleted before the entry is erased.
    while (static_cast<int32_t>(snapshots_.size()) > kDepth) {
        CEditorPoint::deleteChain(snapshots_.front().points);
        snapshots_.erase(snapshots_.begin());
        --index_;
    }
    snapshots_.push_back({first != nullptr ? first->copyAll() : nullptr, current, anchor});
    index_ = static_cast<int32_t>(snapshots_.size()) - 1;
}

// Steps back to the state before the present one. The returned pointer leads into the vector and
// is valid only until the next record() or clear(); the chain stays with the history, so the
// caller has to copy it.
const CUIStitchEditor::CEditorHistory::Snapshot* CUIStitchEditor::CEditorHistory::undo() {
    if (!canUndo()) return nullptr;
    return &snapshots_[static_cast<size_t>(--index_)];
}

const CUIStitchEditor::CEditorHistory::Snapshot* CUIStitchEditor::CEditorHistory::redo() {
    if (!canRedo()) return nullptr;
    return &snapshots_[static_cast<size_t>(++index_)];
}

void CUIStitchEditor::CEditorHistory::clear() {
    for (Snapshot& s : snapshots_) CEditorPoint::deleteChain(s.points);
    snapshots_.clear();
    index_ = -1;
}

// ---------------------------------------------------------------------------------------------
// Models

float CUIStitchEditor::CModelXDistance::maximum() {
    // The lock is a full width and x is measured from the centre line in thousandths, hence the
    // factor 500: a lock of 9 gives a limit of 4500 to either side. A lock of zero or less means
    // unlocked.
    const float lock = editor_->widthLockModel()->value();
    return lock > 0 ? lock * 500.0f : 1000000.0f;
}

float CUIStitchEditor::CModelXDistance::value() {
    return editor_->currentPoint() != nullptr ? static_cast<float>(editor_->currentPoint()->x) : 0.0f;
}

void CUIStitchEditor::CModelXDistance::setValue(float value) { editor_->setCurrentX(static_cast<int32_t>(value)); }

float CUIStitchEditor::CModelYDistance::value() { return static_cast<float>(editor_->currentYDistance()); }

void CUIStitchEditor::CModelYDistance::setValue(float value) {
    editor_->setCurrentYDistance(static_cast<int32_t>(value));
}

void CUIStitchEditor::CModelWidthLock::setValue(float value) {
    // Setting the same value again notifies nobody, so the editor, which observes the lock, is
    // called for real changes only.
    if (value == value_) return;
    value_ = value;
    notifyObservers();
}

CUIStitchEditor::CModelAction::CModelAction(CUIStitchEditor* editor, int32_t action)
    : editor_(editor), action_(action) {
    // The model observes the editor because its enabled and active states are computed from the
    // editor on demand. The destructor takes the registration back through editor_, so the editor
    // has to outlive the model.
    editor_->addObserver(this);
}

CUIStitchEditor::CModelAction::~CModelAction() { editor_->removeObserver(this); }

bool CUIStitchEditor::CModelAction::isEnabled() { return editor_->canPerform(action_); }

bool CUIStitchEditor::CModelAction::isActive() { return editor_->isActionActive(action_); }

// The value is ignored: setting the model at all is the button press. perform() checks for itself
// whether the action is allowed.
void CUIStitchEditor::CModelAction::setValue(float) { editor_->perform(action_); }

// ---------------------------------------------------------------------------------------------
// The editor

CUIStitchEditor::CUIStitchEditor(CUICSewApp* app) : app_(app) {
    TQX_CHECK(app != nullptr);
    xDistance_ = new CModelXDistance(this);
    xDistance_->retain();
    yDistance_ = new CModelYDistance(this);
    yDistance_->retain();
    widthLock_ = new CModelWidthLock();
    widthLock_->retain();
    widthLock_->addObserver(this);
    // The text model is made over the sizeText_ buffer, which notifyObservers() rewrites before it
    // notifies this model's observers.
    sizeTextModel_ = new UIF::CUIFSimpleTextPresentationModel(sizeText_, false);
    sizeTextModel_->retain();
    touchInput_ = new CTouchInput(this);
    touchInput_->retain();
    drawer_ = new CDrawer(this);
    drawer_->retain();
    if (CUICSewControl* control = app_->control()) control->registerCallback(this, true);
}

CUIStitchEditor::~CUIStitchEditor() {
    // Signs off from the control first, so that no callback reaches an editor whose points are
    // already gone. The timer is stopped for the same reason before the chain that play_ leads
    // into is deleted.
    if (CUICSewControl* control = app_->control()) control->registerCallback(this, false);
    stop();
    widthLock_->removeObserver(this);
    deleteAllPoints();
    history_.clear();
    for (UIF::IUIFReferenceCounted* model :
         std::initializer_list<UIF::IUIFReferenceCounted*>{xDistance_, yDistance_, widthLock_, sizeTextModel_})
        model->release();
}

// Besides the editor's own observers, those of the distance and size models are told, since their
// values follow from the same points. The size is the bounding box of the selection: x from -4500
// to 4500 and y from 0 to 2000 gives "9.0 x 2.0". Without a selection it reads "0.0 x 0.0".
void CUIStitchEditor::notifyObservers() {
    CUIFValueModel::notifyObservers();
    xDistance_->notifyObservers();
    yDistance_->notifyObservers();
    const std::vector<CEditorPoint*> points = selectedPoints();
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const CEditorPoint* p = points[i];
        minX = i == 0 ? p->x : std::min(minX, p->x);
        maxX = i == 0 ? p->x : std::max(maxX, p->x);
        minY = i == 0 ? p->y : std::min(minY, p->y);
        maxY = i == 0 ? p->y : std::max(maxY, p->y);
    }
    std::snprintf(sizeText_, sizeof sizeText_, "%.1f x %.1f", (maxX - minX) / 1000.0, (maxY - minY) / 1000.0);
    sizeTextModel_->notifyObservers();
}

int32_t CUIStitchEditor::count() const {
    int32_t n = 0;
    for (const CEditorPoint* p = first_; p != nullptr; p = p->next) ++n;
    return n;
}

// Numbers start at 1, and 0 stands for a null point or one that is not in the list. pointNumber()
// is the inverse and returns null for 0 or for a number past the end, so "no point" survives the
// round trip through a snapshot.
int32_t CUIStitchEditor::numberOf(const CEditorPoint* point) const {
    int32_t n = 1;
    for (const CEditorPoint* p = first_; p != nullptr; p = p->next, ++n)
        if (p == point) return n;
    return 0;
}

CUIStitchEditor::CEditorPoint* CUIStitchEditor::pointNumber(int32_t number) const {
    if (number < 1) return nullptr;
    CEditorPoint* p = first_;
    for (int32_t i = 1; p != nullptr && i < number; ++i) p = p->next;
    return p;
}

// During a replay the value follows the replayed point, not the current one; setValue() is refused
// for that time.
float CUIStitchEditor::value() { return static_cast<float>(numberOf(play_ != nullptr ? play_ : current_)); }

void CUIStitchEditor::setValue(float value) {
    if (isPlaying()) return;
    current_ = pointNumber(static_cast<int32_t>(value));
    recentre_ = true;
    notifyObservers();
}

CUIStitchEditor::CEditorPoint* CUIStitchEditor::predecessorOf(const CEditorPoint* point) const {
    for (CEditorPoint* p = first_; p != nullptr; p = p->next)
        if (p->next == point) return p;
    return nullptr;
}

CUIStitchEditor::CEditorPoint* CUIStitchEditor::lastPoint() const {
    CEditorPoint* p = first_;
    while (p != nullptr && p->next != nullptr) p = p->next;
    return p;
}

void CUIStitchEditor::deleteAllPoints() {
    CEditorPoint::deleteChain(first_);
    first_ = current_ = anchor_ = nullptr;
}

// Without a current point after the first point, or as the first point of an empty list (the
// anchor cleared); else after the current point. The point becomes current.
void CUIStitchEditor::insertAfterCurrent(CEditorPoint* point) {
    if (first_ == nullptr) {
        first_ = point;
        anchor_ = nullptr;
    } else if (current_ == nullptr) {
        first_->insertAfter(point);
        anchor_ = nullptr;
    } else {
        current_->insertAfter(point);
    }
    current_ = point;
}

void CUIStitchEditor::addPoint(int32_t x, int32_t y) {
    // A point at the very position of the current one is not added, which avoids stitches of zero
    // length. Observers are notified in either case.
    if (current_ == nullptr || current_->x != x || current_->y != y) insertAfterCurrent(new CEditorPoint(x, y, 0));
    notifyObservers();
}

void CUIStitchEditor::addStrokePoint(int32_t x, int32_t y) {
    // Stroke points are clamped to the locked width and flagged as raw, with no history entry and
    // no notification. simplifyStroke() later clears the flag or removes the point.
    insertAfterCurrent(new CEditorPoint(clampToWidth(x), y, CEditorPoint::kStroke));
}

void CUIStitchEditor::removePoint(CEditorPoint* point) {
    if (point == nullptr || numberOf(point) == 0) return;
    CEditorPoint* before = predecessorOf(point);
    if (before != nullptr)
        before->next = point->next;
    else
        first_ = point->next;
    // Pointers to the removed point move to its predecessor, or to the new first point if the head
    // was removed. They become null when the list runs empty. This must happen before the delete,
    // or current_, anchor_ and play_ would lead to freed memory.
    CEditorPoint* replacement = before != nullptr ? before : first_;
    if (current_ == point) current_ = replacement;
    if (anchor_ == point) anchor_ = replacement;
    if (play_ == point) play_ = replacement;
    delete point;
}

std::vector<CUIStitchEditor::CEditorPoint*> CUIStitchEditor::selectedPoints() const {
    std::vector<CEditorPoint*> points;
    if (current_ == nullptr) return points;
    if (anchor_ == nullptr || anchor_ == current_) {
        points.push_back(current_);
        return points;
    }
    // The anchor may lie before or after the current point, so the walk starts at whichever comes
    // first and ends at the other. The result is therefore in list order with both ends included,
    // and callers rely on this when they use front() and back().
    CEditorPoint* p = first_;
    while (p != current_ && p != anchor_) p = p->next;
    CEditorPoint* end = p == current_ ? anchor_ : current_;
    for (; p != nullptr; p = p->next) {
        points.push_back(p);
        if (p == end) break;
    }
    return points;
}

// Holds only with the anchor on the first point and the current point on the last; a full
// selection made in the other direction does not count.
bool CUIStitchEditor::allSelected() const { return first_ != nullptr && current_ == lastPoint() && anchor_ == first_; }

int32_t CUIStitchEditor::clampToWidth(int32_t x) const {
    const float lock = widthLock_->value();
    if (lock <= 0) return x;
    const int32_t edge = static_cast<int32_t>(lock * 500.0f);
    return std::clamp(x, -edge, edge);
}

void CUIStitchEditor::movePoints(const std::vector<CEditorPoint*>& points, int32_t dx, int32_t dy) {
    if (widthLock_->value() > 0 && !points.empty()) {
        const int32_t edge = static_cast<int32_t>(widthLock_->value() * 500.0f);
        int32_t minX = points.front()->x, maxX = points.front()->x;
        for (const CEditorPoint* p : points) {
            minX = std::min(minX, p->x);
            maxX = std::max(maxX, p->x);
        }
        // The shift is limited once for the whole group, so the points keep their distances to one
        // another. With a limit of 4500, points from 1000 to 4000 and a dx of 1000, the shift
        // becomes 500. The left edge is tested last and so wins for a group wider than the lock.
        if (maxX + dx > edge) dx = edge - maxX;
        if (minX + dx < -edge) dx = -edge - minX;
    }
    for (CEditorPoint* p : points) p->moveBy(dx, dy);
    limitPointCount();
    notifyObservers();
}

void CUIStitchEditor::snapToGrid(int32_t& x, int32_t& y) const {
    if (!gridSnap_) return;
    // Rounding can carry x over the locked edge, so the clamp comes after it. y has no limit.
    x = clampToWidth(roundToGrid(x, kGrid));
    y = roundToGrid(y, kGrid);
}

void CUIStitchEditor::snapPointsToGrid(const std::vector<CEditorPoint*>& points) {
    if (!gridSnap_) return;
    for (CEditorPoint* p : points) snapToGrid(p->x, p->y);
    notifyObservers();
}

void CUIStitchEditor::limitPointCount() {
    // Points go from the start of the list, so the most recently appended ones stay. removePoint()
    // keeps the selection pointers valid while this happens.
    for (int32_t n = count(); n > kMaxPoints; --n) removePoint(first_);
}

// Squared distances in 64 bits: a point metres away never wins over a near one.
CUIStitchEditor::CEditorPoint* CUIStitchEditor::nearestPoint(int32_t x, int32_t y) const {
    CEditorPoint* best = nullptr;
    uint64_t bestDistance = 0;
    for (CEditorPoint* p = first_; p != nullptr; p = p->next) {
        const uint64_t dx = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(p->x) - x));
        const uint64_t dy = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(p->y) - y));
        const uint64_t d = dx * dx + dy * dy;
        // The strict comparison keeps the earlier point in the list when two are equally near.
        if (best == nullptr || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

void CUIStitchEditor::selectPoint(CEditorPoint* point) {
    if (point == nullptr || point == current_) return;
    current_ = point;
    // An anchor on the newly selected point would span no range, so it is cleared and the
    // selection is that single point.
    if (anchor_ == point) anchor_ = nullptr;
    notifyObservers();
}

void CUIStitchEditor::markSelection(bool on) {
    if (on && anchor_ == nullptr) {
        anchor_ = current_;
        notifyObservers();
    } else if (!on && anchor_ != nullptr) {
        anchor_ = nullptr;
        notifyObservers();
    }
}

// The selection is stored as point numbers, since the snapshot's copies have other addresses than
// the live points. Call it after a change is complete: the newest snapshot is the present state,
// not the one before the change.
void CUIStitchEditor::recordHistory() { history_.record(first_, numberOf(current_), numberOf(anchor_)); }

void CUIStitchEditor::requestRecentre() {
    recentre_ = true;
    notifyObservers();
}

void CUIStitchEditor::clear() {
    deleteAllPoints();
    history_.clear();
    widthLock_->setValue(0);
    notifyObservers();
}

void CUIStitchEditor::onCombinationLoaded() {
    clear();
    history_.clear();
    gridSnap_ = false;
}

void CUIStitchEditor::setCurrentX(int32_t x) {
    if (current_ == nullptr) return;
    const std::vector<CEditorPoint*> points = selectedPoints();
    // The whole selection moves by the distance that brings the current point to x. If the width
    // lock shortens the shift, or the grid is on, the current point ends up elsewhere.
    movePoints(points, x - current_->x, 0);
    snapPointsToGrid(points);
    recordHistory();
}

// Measured from the point before the selection to the first selected point, and 0 if the selection
// starts at the head of the list. setCurrentYDistance() moves the selection by the difference to
// this value; points behind the selection stay where they are.
int32_t CUIStitchEditor::currentYDistance() const {
    const std::vector<CEditorPoint*> points = selectedPoints();
    if (points.empty()) return 0;
    const CEditorPoint* before = predecessorOf(points.front());
    return before != nullptr ? points.front()->y - before->y : 0;
}

void CUIStitchEditor::setCurrentYDistance(int32_t distance) {
    if (current_ == nullptr) return;
    const std::vector<CEditorPoint*> points = selectedPoints();
    movePoints(points, 0, distance - currentYDistance());
    snapPointsToGrid(points);
    recordHistory();
}

// ---------------------------------------------------------------------------------------------
// Actions

bool CUIStitchEditor::canPerform(int32_t action) const {
    // A replay holds a pointer into the list, so the editing actions are refused while it runs.
    // kNew is allowed because perform() ends the replay before it deletes the points.
    if (isPlaying()) return action == kNew || action == kPlayOrStop;
    const int32_t points = count();
    switch (action) {
        case kApply:
        case kToggleAnchor:
        case kToggleSelectAll:
        case kStartSelection:
        case kSelectAll:
        case kClearSelection:
        case kPlayOrStop:
            return points >= 2;
        case kNew:
            return points >= 1;
        case kDelete:
        case kRepeat:
        case kMirrorAcross:
        case kToggleTriple:
            return current_ != nullptr;
        case kFlipAlong:
        case kRotate180:
            // Reversing needs a real range. reverseSelection() reads the first selected point
            // without testing for an empty selection and relies on this condition.
            return current_ != nullptr && anchor_ != nullptr && anchor_ != current_;
        case kUndo:
            return history_.canUndo();
        case kRedo:
            return history_.canRedo();
        default:
            return true;
    }
}

bool CUIStitchEditor::isActionActive(int32_t action) const {
    switch (action) {
        case kToggleAnchor:
        case kStartSelection:
            return anchor_ != nullptr && !allSelected();
        case kToggleSelectAll:
        case kSelectAll:
            return allSelected();
        case kClearSelection:
            return anchor_ == nullptr;
        case kToggleTriple: {
            const std::vector<CEditorPoint*> points = selectedPoints();
            // The last selected point decides, and perform() negates the flag of this same point,
            // so the button's state and its effect agree for a mixed selection.
            return !points.empty() && points.back()->hasFlags(CEditorPoint::kTriple);
        }
        case kPlayOrStop:
            return isPlaying();
        case kToggleGridSnap:
            return gridSnap_;
        default:
            return false;
    }
}

void CUIStitchEditor::perform(int32_t action) {
    // Undo and redo without a snapshot to go to leave an empty list, as the history says.
    const bool history = (action == kUndo || action == kRedo) && !isPlaying();
    if (!canPerform(action) && !history) return;
    switch (action) {
        case kApply:
            applyToSewing();
            break;
        case kNew:
            // Must come before the points are deleted: deleteAllPoints() does not touch play_,
            // which would be left leading to freed memory. The empty list is then recorded as a
            // state of its own, so undo can bring the old points back.
            stopReplay();
            deleteAllPoints();
            touchInput_->touchModeModel()->setValue(1);
            recordHistory();
            recentre_ = true;
            notifyObservers();
            break;
        case kDelete:
            deleteSelection();
            break;
        case kRepeat:
            repeatSelection();
            break;
        case kMirrorAcross: {
            const std::vector<CEditorPoint*> points = selectedPoints();
            for (CEditorPoint* p : points) p->x = -p->x;
            limitPointCount();
            snapPointsToGrid(points);
            recordHistory();
            requestRecentre();
            break;
        }
        case kFlipAlong:
            reverseSelection(false);
            break;
        case kRotate180:
            reverseSelection(true);
            break;
        case kToggleAnchor:
            anchor_ = anchor_ != nullptr ? nullptr : current_;
            recordHistory();
            notifyObservers();
            break;
        case kToggleSelectAll:
            if (allSelected()) {
                anchor_ = nullptr;
            } else {
                anchor_ = first_;
                current_ = lastPoint();
            }
            recordHistory();
            requestRecentre();
            break;
        case kStartSelection:
            // With everything selected, the current point is the last one, so a new selection
            // starts there. An anchor that marks a smaller range is left alone.
            if (anchor_ == nullptr || allSelected()) anchor_ = current_;
            recordHistory();
            notifyObservers();
            break;
        case kSelectAll:
            anchor_ = first_;
            current_ = lastPoint();
            recordHistory();
            requestRecentre();
            break;
        case kClearSelection:
            anchor_ = nullptr;
            recordHistory();
            notifyObservers();
            break;
        case kToggleTriple: {
            const std::vector<CEditorPoint*> points = selectedPoints();
            const bool on = !points.back()->hasFlags(CEditorPoint::kTriple);
            // The flag belongs to the stitch that ends at a point. The stitch into the first
            // selected point begins outside the selection, so the loop starts at 1.
            for (size_t i = 1; i < points.size(); ++i) points[i]->setFlags(CEditorPoint::kTriple, on);
            recordHistory();
            notifyObservers();
            break;
        }
        case kPlayOrStop:
            if (isPlaying())
                stopReplay();
            else
                startReplay();
            break;
        case kStop:
            stopReplay();
            break;
        case kRecentre:
            requestRecentre();
            break;
        case kToggleGridSnap:
            gridSnap_ = !gridSnap_;
            notifyObservers();
            break;
        case kUndo: {
            const CEditorHistory::Snapshot* snapshot = history_.undo();
            restore(snapshot);
            break;
        }
        case kRedo:
            restore(history_.redo());
            break;
        case kGoToPoint:
            goToEnteredPoint();
            break;
        case kTakeOverPattern:
            takeOverCurrentPattern();
            break;
        default:
            break;
    }
}

void CUIStitchEditor::goToEnteredPoint() {
    constexpr uint16_t kFeatureLongValue = PARI::TQX_FEATURE_LONG_VALUE;
    constexpr int32_t kNumberEntryBox = 6;
    const int32_t current = numberOf(current_);
    // Requires a current point, which also means that the list holds at least one point and the
    // range for the clamp below is valid.
    if (current < 1) return;
    const UICUtil::IUIWinMsgBox::ParameterPtr entered(
        new PARI::CParameter(kFeatureLongValue, new PARI::CVariant(current)));
    if (UICUtil::IUIWinMsgBox::requestBox(kNumberEntryBox, "#", entered) != 0) return;
    const PARI::CVariant* number = entered->getValue(PARI::CParameter::TEMP, false);
    if (number == nullptr || !number->isNumeric()) return;
    // An entry outside the list goes to the nearest end: in a list of 8 points, 12 selects point 8
    // and 0 selects point 1. The anchor stays, so an open selection now reaches to the new point.
    current_ = pointNumber(std::clamp<int32_t>(number->asLong(), 1, count()));
    requestRecentre();
}

// Undo and redo: the list as the snapshot holds it (empty without one).
void CUIStitchEditor::restore(const CEditorHistory::Snapshot* snapshot) {
    deleteAllPoints();
    if (snapshot != nullptr) {
        // The history keeps its own chain, because later edits of the live list must not alter the
        // snapshot. The numbers can be turned into pointers only after first_ is set.
        first_ = snapshot->points != nullptr ? snapshot->points->copyAll() : nullptr;
        current_ = pointNumber(snapshot->current);
        anchor_ = pointNumber(snapshot->anchor);
    }
    requestRecentre();
}

void CUIStitchEditor::deleteSelection() {
    const std::vector<CEditorPoint*> points = selectedPoints();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The ends of a range stay if they join it to the rest of the pattern. In a list of six,
        // deleting a selection of 2 to 5 removes 3 and 4; a selection of 1 to 3 loses 1 and 2. A
        // range of two keeps at most its first point, and a single point is always removed.
        const bool keepFirst = i == 0 && n > 1 && points[i] != first_;
        const bool keepLast = i == n - 1 && n > 2 && points[i]->next != nullptr;
        if (!keepFirst && !keepLast) removePoint(points[i]);
    }
    anchor_ = nullptr;
    limitPointCount();
    recentre_ = true;
    recordHistory();
    notifyObservers();
}

void CUIStitchEditor::repeatSelection() {
    const std::vector<CEditorPoint*> points = selectedPoints();
    int32_t dx = 0;
    int32_t dy = 1000;
    // A single point repeats the step that led to it, or goes 1000 along y if it has no
    // predecessor. A range is shifted by its own y extent: points at y 0, 400 and 1000 are copied
    // to 1000, 1400 and 2000, with x unchanged.
    if (points.size() == 1) {
        if (const CEditorPoint* before = predecessorOf(points.front())) {
            dx = points.front()->x - before->x;
            dy = points.front()->y - before->y;
        }
    } else {
        dy = points.back()->y - points.front()->y;
    }
    CEditorPoint* copyFirst = nullptr;
    CEditorPoint* copyLast = nullptr;
    for (const CEditorPoint* p : points) {
        CEditorPoint* c = p->copy();
        c->moveBy(dx, dy);
        if (copyFirst == nullptr)
            copyFirst = c;
        else
            copyLast->next = c;
        copyLast = c;
    }
    // Read before the copies are linked in, since afterwards next leads to the first copy. The
    // points behind make room by moving dy along y; they are not shifted in x.
    CEditorPoint* after = points.back()->next;
    points.back()->insertAfter(copyFirst);
    if (after != nullptr) after->moveAllBy(0, dy);
    // The selection passes to the copies, so repeating again continues the pattern from its new
    // end.
    if (anchor_ != nullptr) anchor_ = copyFirst;
    current_ = copyLast;
    limitPointCount();
    recentre_ = true;
    recordHistory();
    notifyObservers();
}

// Puts the x values and the y steps of the selection in reverse order, with the first y kept. For
// (0,0), (100,50), (200,300) the steps are 50 and 250, and the result is (200,0), (100,250),
// (0,300). With downward the steps are also negated, giving (200,0), (100,-250), (0,-300): the old
// path run backwards.
void CUIStitchEditor::reverseSelection(bool downward) {
    const std::vector<CEditorPoint*> points = selectedPoints();
    const size_t n = points.size();
    std::vector<int32_t> xs(n);
    std::vector<int32_t> steps(n > 0 ? n - 1 : 0);
    // Both lists are filled before any point is written, because the loop below overwrites values
    // it would still need.
    for (size_t i = 0; i < n; ++i) xs[i] = points[i]->x;
    for (size_t i = 0; i + 1 < n; ++i) steps[i] = points[i + 1]->y - points[i]->y;
    int32_t y = points.front()->y;
    for (size_t i = 0; i < n; ++i) {
        points[i]->x = xs[n - 1 - i];
        if (i > 0) {
            const int32_t step = steps[n - 1 - i];
            y += downward ? -step : step;
        }
        points[i]->y = y;
    }
    limitPointCount();
    if (!downward) snapPointsToGrid(points);
    recordHistory();
    requestRecentre();
}

// ---------------------------------------------------------------------------------------------
// Replay

void CUIStitchEditor::startReplay() {
    play_ = first_;
    phase_ = 0;
    if (first_ == nullptr) return;
    startPeriodic(kPlayIntervalMs);
    notifyObservers();
}

// The point the replay had reached becomes the current one. When a replay runs to its end instead,
// onMsgTimer() leaves current_ where it was before the start.
void CUIStitchEditor::stopReplay() {
    stop();
    if (play_ != nullptr) {
        current_ = play_;
        play_ = nullptr;
    }
    notifyObservers();
}

void CUIStitchEditor::onMsgTimer(const MSGI::CMsgTimer&) {
    if (play_ == nullptr) return;
    // A normal point lasts one tick. A triple point lasts three, passing through phases 0, 1 and 2
    // before play_ moves on, which matches its three passes of the needle.
    if (phase_ == 0) {
        if (play_->hasFlags(CEditorPoint::kTriple))
            phase_ = 1;
        else
            play_ = play_->next;
    } else if (phase_ == 1) {
        phase_ = 2;
    } else {
        play_ = play_->next;
        phase_ = 0;
    }
    if (play_ == nullptr) {
        stop();
        notifyObservers();
    }
    requestRecentre();
}

// ---------------------------------------------------------------------------------------------
// Take-over, triple stitches and strokes

void CUIStitchEditor::takeOverCurrentPattern() {
    CUICSewControl* control = app_->control();
    CUICSewStitchSnapshotCombination* combination = control != nullptr ? control->stitchSnapshotCombination() : nullptr;
    const CUICSewStitchSnapshotPattern* pattern = nullptr;
    if (combination != nullptr)
        for (const CUICSewStitchSnapshotPattern* p : combination->patterns())
            if (p->patternIndex() == 0) {
                pattern = p;
                break;
            }
    // The edited list is deleted only once a pattern with index 0 has been found; without one, it
    // stays as it is.
    if (pattern == nullptr) return;
    deleteAllPoints();
    std::vector<CUICSewStitchSnapshotPattern::CStitchPoint> stitches;
    pattern->buildPoints(false, true, stitches);
    widthLock_->setValue(0);
    // The bounds start at the full 9000 width, so a narrow pattern keeps its offset from the
    // centre line. Only a point beyond 4500 on either side widens them and causes a shift.
    int32_t minX = -4500, maxX = 4500, minY = 0, maxY = 0;
    for (size_t i = 0; i < stitches.size(); ++i) {
        const CUICSewStitchSnapshotPattern::CStitchPoint& s = stitches[i];
        // Skipped stitches are neither added nor counted in the bounds, except for the first one,
        // which gives the pattern its starting point.
        if (s.skip && i != 0) continue;
        if (s.x > maxX)
            maxX = s.x;
        else if (s.x < minX)
            minX = s.x;
        if (s.y > maxY)
            maxY = s.y;
        else if (s.y < minY)
            minY = s.y;
        addPoint(s.x, s.y);
    }
    if (first_ == nullptr) return;
    // Centres the bounds on x = 0 and puts the lowest y at 0. Bounds of -4500 and 5500 give a
    // shift of -500, so x then runs from -5000 to 5000.
    first_->moveAllBy(-(minX + maxX) / 2, -minY);
    if (maxX - minX <= kMaxWidth) widthLock_->setValue(9);
    // Runs before the limit is applied, so that a triple stitch counts as one point and not as
    // three when the list is cut to size.
    detectTripleStitches();
    limitPointCount();
    recordHistory();
    requestRecentre();
}

void CUIStitchEditor::detectTripleStitches() {
    auto near = [](const CEditorPoint* p, const CEditorPoint* q) {
        return std::abs(p->x - q->x) < kTripleReach && std::abs(p->y - q->y) < kTripleReach;
    };
    CEditorPoint* a = first_;
    while (a != nullptr && a->next != nullptr && a->next->next != nullptr && a->next->next->next != nullptr) {
        CEditorPoint* b = a->next;
        CEditorPoint* c = b->next;
        CEditorPoint* d = c->next;
        // The path goes forward, back and forward again: c lies near a, and d near b. Points at y
        // 0, 1000, 0, 1000 become 0 and 1000, the latter flagged as triple. The search goes on
        // from d, so the same points are not used twice.
        if (near(d, b) && near(c, a)) {
            d->setFlags(CEditorPoint::kTriple, true);
            b->setFlags(CEditorPoint::kDeleteMark, true);
            c->setFlags(CEditorPoint::kDeleteMark, true);
            a = d;
        } else {
            a = b;
        }
    }
    // The marked points are removed in a second pass, since the search above still walks over
    // their links. The successor is fetched first because removePoint() deletes the point.
    for (CEditorPoint* p = first_; p != nullptr;) {
        CEditorPoint* next = p->next;
        if (p->hasFlags(CEditorPoint::kDeleteMark)) removePoint(p);
        p = next;
    }
}

// The point's distance from the line through s and e; from s itself when the two coincide.
void CUIStitchEditor::simplifySpan(const std::vector<CEditorPoint*>& points, size_t s, size_t e) {
    const double sx = points[s]->x, sy = points[s]->y;
    const double ex = points[e]->x, ey = points[e]->y;
    const double length = std::hypot(ex - sx, ey - sy);
    double largest = -1;
    size_t index = 0;
    for (size_t i = s; i < e; ++i) {
        const double px = points[i]->x, py = points[i]->y;
        // Twice the triangle's area divided by the base gives the height. From (0,0) to (1000,0),
        // the point (500,300) yields 300000 / 1000 = 300.
        const double distance = length > 0 ? std::fabs((ex - sx) * (py - sy) - (ey - sy) * (px - sx)) / length
                                           : std::hypot(px - sx, py - sy);
        if (distance > largest) {
            largest = distance;
            index = i;
        }
    }
    // The farthest point is kept if it lies outside the tolerance, and both parts are examined
    // again with it as an end. The start point has distance 0 and cannot be chosen, so each part
    // is shorter than the whole and the recursion ends.
    if (largest > kStrokeTolerance && index != 0) {
        points[index]->setFlags(CEditorPoint::kKeep, true);
        simplifySpan(points, s, index);
        simplifySpan(points, index, e);
    }
}

// Works on the selection, so the stroke has to lie between anchor_ and current_ when this is
// called. Only points with the stroke flag are removed, and older points in the range stay.
void CUIStitchEditor::simplifyStroke() {
    const std::vector<CEditorPoint*> points = selectedPoints();
    if (points.size() <= 2) {
        for (CEditorPoint* p : points) p->setFlags(CEditorPoint::kKeep, true);
    } else {
        points.front()->setFlags(CEditorPoint::kKeep, true);
        points.back()->setFlags(CEditorPoint::kKeep, true);
        size_t e = points.size() - 1;
        while (e > 0 && points[e]->x == points.front()->x && points[e]->y == points.front()->y) --e;
        simplifySpan(points, 0, e);
    }
    for (CEditorPoint* p : points) {
        if (!p->hasFlags(CEditorPoint::kStroke)) continue;
        if (p->hasFlags(CEditorPoint::kKeep))
            p->setFlags(CEditorPoint::kKeep, false);
        else
            removePoint(p);
    }
    CEditorPoint* before = nullptr;
    for (CEditorPoint* p = first_; p != nullptr; before = p, p = p->next) {
        if (!p->hasFlags(CEditorPoint::kStroke)) continue;
        const int64_t dx = before != nullptr ? static_cast<int64_t>(p->x) - before->x : 0;
        const int64_t dy = before != nullptr ? static_cast<int64_t>(p->y) - before->y : 0;
        // A gap longer than kStrokeStitch is halved until each piece fits. The squares are formed
        // in 64 bits to avoid overflow. The first point of the list has distance 0, so before is
        // not null inside this branch.
        if (dx * dx + dy * dy > static_cast<int64_t>(kStrokeStitch) * kStrokeStitch) {
            auto* middle = new CEditorPoint(static_cast<int32_t>((before->x + static_cast<int64_t>(p->x)) / 2),
                                            static_cast<int32_t>((before->y + static_cast<int64_t>(p->y)) / 2),
                                            CEditorPoint::kStroke);
            before->insertAfter(middle);
            p = before;  // the walk goes on with the midpoint
            continue;
        }
        // Snapping waits until the gap before the point is short enough, and the next gap is then
        // measured from the snapped position. Clearing the stroke flag turns the raw point into an
        // ordinary one.
        snapToGrid(p->x, p->y);
        p->setFlags(CEditorPoint::kStroke, false);
    }
    limitPointCount();
    notifyObservers();
}

}  // namespace UICSew
