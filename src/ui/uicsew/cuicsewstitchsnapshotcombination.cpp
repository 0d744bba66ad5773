/*
 * Keeps the stitch pictures of a combination's patterns in sewing order, together with the
 * selected one, and draws and hit-tests them. update() fills the list from a stitch message,
 * chains the patterns end to start and calls refresh(), which notifies the observers and the
 * nested models. Parameter announcements change the selection, the followed stitch or the range
 * width and then notify too. Drawing takes its micrometre-to-pixel mapping from setupMapping() or
 * from a view. Touches run the other way, from pixels through pointerMapping() to a model
 * position. selectPatternAt() records the point from which movePatternBy() measures, so it has to
 * come first.
 */
#include "uicsew/cuicsewstitchsnapshotcombination.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "fatal/assertionfailed.h"
#include "msbi/cmsgsewremovepatternfromcombination.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsew/uicsewparameters.h"
#include "uif/cuifwidget.h"

namespace UICSew {

namespace {

constexpr uint32_t kCombinationSnapshotMessage = 27;
// A pattern of this type limits the kStylePinTop drawing to one copy when the combination also
// ends more than 3000 micrometres to the side.
constexpr int32_t kCombinationRepeatedEndKind = 29;
// In micrometres. It is both the width below which a pattern counts as narrow and the amount added
// to each of its sides for touching.
constexpr int32_t kCombinationTouchMargin = 200;
constexpr uint32_t kCombinationBandColour = (120u << 24) | 0x3232FF;

// The pinned-scroll anchor of the combination picture that scrolls with its selected pattern.
struct PinnedAnchor {
    // False until setupMapping() first pins a picture. The anchor is file-wide, so it outlives a
    // single drawing and is shared by the widgets drawn in this mode.
    bool used = false;
    int32_t screenY = 0;
    // The model y held at screenY. verticalScroll_ is added on top of it and goes back to 0 when a
    // new anchor is set.
    int32_t modelY = 0;
};
PinnedAnchor gPinned;

// A thing that is not a CUIFWidget gives 0, which setupMapping() treats like any value from 0 up:
// follow the current stitch, here at the very edge of the client area.
float widgetValue(peg::PegThing* widget) {
    auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget);
    return uifWidget != nullptr ? uifWidget->value() : 0.0f;
}

// A square widget is not tall, so it takes the sideways branches.
bool isTall(peg::PegThing* widget) {
    const peg::PegRectangle& r = widget->realRect();
    return r.width() < r.height();
}

void extentOf(CUICSewStitchSnapshotPattern* pattern, int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY) {
    // Starts inverted, so a pattern that contributes no points leaves the minimum above the
    // maximum. The callers test for that before they use the extent.
    minX = minY = INT32_MAX;
    maxX = maxY = INT32_MIN;
    pattern->getExtent(minX, maxX, minY, maxY, false, true);
}

}  // namespace

// ------------------------------------------------------------------ nested models

CUICSewStitchSnapshotCombination::CModelPatternPosition::CModelPatternPosition(
    CUICSewStitchSnapshotCombination* combination)
    : combination_(combination) {
    TQX_CHECK(combination != nullptr);
}

float CUICSewStitchSnapshotCombination::CModelPatternPosition::maximum() { return combination_->maximum(); }

float CUICSewStitchSnapshotCombination::CModelPatternPosition::minimum() {
    // The extra position -1 stands for all patterns selected. It is offered only while the
    // combination's maximum is not negative.
    return combination_->maximum() >= 0 ? -1.0f : 0.0f;
}

float CUICSewStitchSnapshotCombination::CModelPatternPosition::value() {
    // All selected is kept as selection 0 plus a flag, so both must hold before -1 is reported.
    // With selection 2 the answer is 2 whatever the flag says.
    if (combination_->selection() == 0 && combination_->allSelected()) return -1;
    return static_cast<float>(combination_->selection());
}

void CUICSewStitchSnapshotCombination::CModelPatternPosition::setValue(float value) {
    if (value < 0) {
        // The order matters: setValue() clears the all-selected flag when it changes the
        // selection, so the flag has to be set afterwards.
        combination_->setValue(0);
        combination_->setAllSelected(true);
    } else {
        // Cleared first because setValue() returns early for an unchanged selection. Going from -1
        // to 0 finds selection 0 already in place, and the flag would otherwise stay set.
        combination_->setAllSelected(false);
        combination_->setValue(value);
    }
}

CUICSewStitchSnapshotCombination::CModelSelectedPattern::CModelSelectedPattern(
    CUICSewStitchSnapshotCombination* combination)
    : combination_(combination) {
    TQX_CHECK(combination != nullptr);
}

// Looked up on each call and not stored, so this model stays usable when update() releases the
// patterns and builds new ones. Null when no pattern has the selected index.
CUICSewStitchSnapshotPattern* CUICSewStitchSnapshotCombination::CModelSelectedPattern::selected() const {
    return combination_->findPattern(combination_->selection());
}

float CUICSewStitchSnapshotCombination::CModelSelectedPattern::maximum() {
    CUICSewStitchSnapshotPattern* pattern = selected();
    // Without a selected pattern the maximum of -1 lies below the minimum of 0, which makes an
    // empty range.
    return pattern != nullptr ? pattern->maximum() : -1.0f;
}

float CUICSewStitchSnapshotCombination::CModelSelectedPattern::minimum() {
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->minimum() : 0.0f;
}

float CUICSewStitchSnapshotCombination::CModelSelectedPattern::value() {
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->value() : -1.0f;
}

void CUICSewStitchSnapshotCombination::CModelSelectedPattern::setValue(float value) {
    if (CUICSewStitchSnapshotPattern* pattern = selected()) pattern->setValue(value);
}

UIF::IUIFBitmapProvider* CUICSewStitchSnapshotCombination::CModelSelectedPattern::bitmap() {
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->bitmap() : nullptr;
}

UIF::IUIFTextProvider* CUICSewStitchSnapshotCombination::CModelSelectedPattern::textProvider() {
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->textProvider() : nullptr;
}

UIF::CUIFPresentationModel* CUICSewStitchSnapshotCombination::CModelSelectedPattern::modelForValue(float value) {
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->modelForValue(value) : nullptr;
}

CUICSewStitchSnapshotCombination::CModelRealPatternPosition::CModelRealPatternPosition(
    CUICSewStitchSnapshotCombination* combination)
    : combination_(combination) {
    TQX_CHECK(combination != nullptr);
}

float CUICSewStitchSnapshotCombination::CModelRealPatternPosition::maximum() {
    // Real patterns are those not drawn by icon. The result is the last position among them, or -1
    // when there are none.
    int32_t real = 0;
    for (CUICSewStitchSnapshotPattern* pattern : combination_->patterns())
        if (!CUICSewStitchSnapshotPattern::isIconKind(pattern->patternType())) ++real;
    return static_cast<float>(real - 1);
}

float CUICSewStitchSnapshotCombination::CModelRealPatternPosition::value() {
    // Converts a list position to a position among the real patterns by counting those up to and
    // including the selection. For real, icon, real, selection 2 gives 1, and selection 1, the
    // icon, gives 0, the real pattern before it.
    const int32_t n = combination_->selection();
    int32_t count = 0;
    int32_t walked = 0;
    for (CUICSewStitchSnapshotPattern* pattern : combination_->patterns()) {
        if (walked++ > n) break;
        if (!CUICSewStitchSnapshotPattern::isIconKind(pattern->patternType())) ++count;
    }
    return static_cast<float>(count - 1);
}

void CUICSewStitchSnapshotCombination::CModelRealPatternPosition::setValue(float value) {
    // The reverse of value(): walks the list and counts n down at each real pattern until it drops
    // below 0. For real, icon, real, value 1 goes 0, 0, -1 and stops at list position 2.
    int32_t n = static_cast<int32_t>(value);
    const auto& patterns = combination_->patterns();
    int32_t position = 0;
    for (; position < static_cast<int32_t>(patterns.size()); ++position) {
        if (!CUICSewStitchSnapshotPattern::isIconKind(patterns[static_cast<size_t>(position)]->patternType())) --n;
        if (n < 0) break;
    }
    // A value past the last real pattern runs off the end and is brought back to the last list
    // position. An empty list gives -1.
    position = std::min(position, static_cast<int32_t>(patterns.size()) - 1);
    combination_->setValue(static_cast<float>(position));
}

CUICSewStitchSnapshotCombination::CModelAllPatternsSelected::CModelAllPatternsSelected(UICI::CUIParameters* parameters)
    : announcements_(parameters, this) {
    announcements_.follow(SnapshotParameter::kSewModeIsCombination);
}

void CUICSewStitchSnapshotCombination::CModelAllPatternsSelected::setValue(float value) {
    const bool selected = value > 0;
    // Observers hear only of a real change. This matters because the combination observes this
    // model and also sets it to 0 from its own setValue().
    if (selected == selected_) return;
    selected_ = selected;
    notifyObservers();
}

void CUICSewStitchSnapshotCombination::CModelAllPatternsSelected::onParameterAnnounced(
    const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter->getId() != SnapshotParameter::kSewModeIsCombination) return;
    bool combination = true;
    // Acts only when the parameter can be read and says that combination mode is off. An
    // unreadable parameter leaves the switch as it is.
    if (!currentBool(SnapshotParameter::kSewModeIsCombination, combination) || combination) return;
    selected_ = false;
    notifyObservers();
}

// ------------------------------------------------------------------ actions

CUICSewStitchSnapshotCombination::CActionKeepRecentBalancedSegments::CActionKeepRecentBalancedSegments(
    CUICSewStitchSnapshotCombination* combination, bool flag)
    : combination_(combination), flag_(flag) {
    TQX_CHECK(combination != nullptr);
}

void CUICSewStitchSnapshotCombination::CActionKeepRecentBalancedSegments::performWithValue(float) {
    combination_->keepRecentBalancedSegments(flag_);
}

CUICSewStitchSnapshotCombination::CActionSelectPattern::CActionSelectPattern(
    CUICSewStitchSnapshotCombination* combination)
    : combination_(combination) {
    TQX_CHECK(combination != nullptr);
}

void CUICSewStitchSnapshotCombination::CActionSelectPattern::performAt(peg::PegThing* source, int32_t x, int32_t y) {
    combination_->selectPatternAt(source, x, y);
}

CUICSewStitchSnapshotCombination::CActionMovePattern::CActionMovePattern(CUICSewStitchSnapshotCombination* combination)
    : combination_(combination) {
    TQX_CHECK(combination != nullptr);
}

void CUICSewStitchSnapshotCombination::CActionMovePattern::performAt(peg::PegThing* source, int32_t x, int32_t y) {
    // Movement without the pointer down is ignored, so the remembered pointer position stays that
    // of the last touch or drag.
    if (PDCI::CMsgPDCPointingStateChanged::isPointerDown()) combination_->movePatternBy(source, x, y);
}

CUICSewStitchSnapshotCombination::CActionMoveCombi::CActionMoveCombi(CUICSewStitchSnapshotCombination* combination)
    : combination_(combination) {
    TQX_CHECK(combination != nullptr);
}

void CUICSewStitchSnapshotCombination::CActionMoveCombi::perform(peg::PegThing*, const UIF::CUIFPosition& position) {
    if (position.pressed) combination_->scrollBy(position.dy);
}

// ------------------------------------------------------------------ life cycle

CUICSewStitchSnapshotCombination::CUICSewStitchSnapshotCombination(OMThread* thread, UICI::CUIParameters* parameters)
    : IUIReactiveAndMsgHandler(thread, "CUICSewStitchSnapshotCombination"), announcements_(parameters, this) {}

CUICSewStitchSnapshotCombination::~CUICSewStitchSnapshotCombination() {
    releasePatterns();
    if (patternPositionModel_ != nullptr) patternPositionModel_->release();
    if (selectedPatternModel_ != nullptr) selectedPatternModel_->release();
    if (realPatternPositionModel_ != nullptr) realPatternPositionModel_->release();
    if (allPatternsSelectedModel_ != nullptr) {
        // The model is reference counted and may live on with another holder, so it must stop
        // pointing at this object before the reference is given up.
        allPatternsSelectedModel_->removeObserver(this);
        allPatternsSelectedModel_->release();
    }
}

bool CUICSewStitchSnapshotCombination::create() {
    // The object's own reference, given back in terminateChildren(). It keeps the count above zero
    // while no widget holds the model.
    retain();
    patternPositionModel_ = new CModelPatternPosition(this);
    patternPositionModel_->retain();
    selectedPatternModel_ = new CModelSelectedPattern(this);
    selectedPatternModel_->retain();
    return true;
}

void CUICSewStitchSnapshotCombination::terminate() { IUIReactiveAndMsgHandler::terminate(); }

void CUICSewStitchSnapshotCombination::terminateChildren() {
    IUIReactiveAndMsgHandler::terminateChildren();
    // The framework ends the object; the own reference goes without a delete.
    ending_ = true;
    // ending_ is already set here, so dropping the last reference does not go on to the base
    // class's destruction in destroyIfUnreferenced().
    if (refCount() > 0) release();
}

void CUICSewStitchSnapshotCombination::destroyIfUnreferenced() {
    // Reaching zero references destroys the object in the base class's way only before the
    // framework has begun to end it. Without the test the release in terminateChildren() could end
    // it a second time.
    if (!ending_) CUIFValueModel::destroyIfUnreferenced();
}

void CUICSewStitchSnapshotCombination::onInitialize(UICI::CUIConfirmationTokenRef) {
    enable(kCombinationSnapshotMessage, true);
    for (int32_t id : {SnapshotParameter::kSewElementPatternIndex, SnapshotParameter::kSewElementSegmentIndex,
                       SnapshotParameter::kSewElementPointerIndex, SnapshotParameter::kPresserFootWidthRange,
                       SnapshotParameter::kSewMachineRangeX, SnapshotParameter::kSewSegmentCurrentRepetition,
                       SnapshotParameter::kSewMultiPatternMove, SnapshotParameter::kAllowedNeedleBarRange,
                       SnapshotParameter::kSewManualIsActive, SnapshotParameter::kSewTaperingIsActive})
        announcements_.follow(id);
    // Takes the width from the current parameter values at once, without waiting for the first
    // announcement of either range.
    updateRangeWidth();
}

void CUICSewStitchSnapshotCombination::onDeinitialize(UICI::CUIConfirmationTokenRef) {
    clear();
    announcements_.leaveAll();
}

// ------------------------------------------------------------------ the patterns

void CUICSewStitchSnapshotCombination::onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message) {
    update(message.getCombination(), message.getIsComplete());
}

// Fatal without stitches. A complete snapshot replaces the whole list and is passed to the
// callbacks. An incomplete one is merged by key: known patterns are updated in place, new ones are
// appended, and those it does not mention stay.
void CUICSewStitchSnapshotCombination::update(const MMU::CRcPtr<MSBI::CSewCombinationStitches>& stitches,
                                              bool complete) {
    TQX_CHECK(!!stitches);
    if (complete) {
        releasePatterns();
        for (ISewStitchSnapshotCB* callback : callbacks()) callback->stitchesChanged(stitches);
    }
    stitches->getStartPosition(startX_, startY_);
    MSBI::CSewCombinationStitches::PatternIterator it = stitches->getPatternIterator();
    MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
    while (stitches->getNextPattern(it, pattern)) {
        if (CUICSewStitchSnapshotPattern* known = findPattern(pattern->getKey())) {
            known->update(pattern);
        } else {
            auto* snapshot = new CUICSewStitchSnapshotPattern(this, pattern);
            // The list holds one reference to each pattern, which releasePatterns() or
            // removePattern() gives back.
            snapshot->retain();
            patterns_.push_back(snapshot);
        }
    }
    if (patterns_.empty()) {
        // No pattern means no selection. clear() differs here: it leaves the selection at 0.
        selection_ = -1;
        allSelected_ = false;
    }
    // Each pattern starts where the one before it ends. The whole chain is laid again after a
    // partial update too, because a changed pattern can shift everything behind it.
    int32_t x = startX_;
    int32_t y = startY_;
    for (CUICSewStitchSnapshotPattern* snapshot : patterns_) {
        snapshot->setStart(x, y);
        snapshot->endPosition(x, y);
    }
    refresh();
}

void CUICSewStitchSnapshotCombination::releasePatterns() {
    std::vector<CUICSewStitchSnapshotPattern*> gone;
    // The list is emptied before the first release, so code that runs during a release finds no
    // pattern that is on its way out.
    gone.swap(patterns_);
    for (CUICSewStitchSnapshotPattern* pattern : gone) pattern->release();
}

CUICSewStitchSnapshotPattern* CUICSewStitchSnapshotCombination::findPattern(int32_t index) const {
    for (CUICSewStitchSnapshotPattern* pattern : patterns_)
        if (pattern->patternIndex() == static_cast<uint16_t>(index)) return pattern;
    return nullptr;
}

// A negative index removes everything, as does removing the only pattern. An index past the end is
// ignored and sends no message.
void CUICSewStitchSnapshotCombination::removePattern(int32_t index) {
    const int32_t last = static_cast<int32_t>(patterns_.size()) - 1;
    if (index >= 0 && index > last) return;
    if (index < 0 || last == 0) {
        clear();
    } else {
        // Keeps the same pattern selected when one before it goes: selection 2 of three patterns
        // becomes 1 when index 0 is removed. If the selected last pattern itself goes, its
        // predecessor is selected. If a selected middle one goes, the number stays and now means
        // its successor.
        if (selection_ >= 0 && (selection_ > index || selection_ == last)) --selection_;
        CUICSewStitchSnapshotPattern* gone = patterns_[static_cast<size_t>(index)];
        // Taken out of the list before the release, so the observers told below cannot reach it
        // through the list.
        patterns_.erase(patterns_.begin() + index);
        gone->release();
        notifySelection();
    }
    // The message carries the index as it was passed in, negative included. Without a manager or a
    // bus only the local list changes.
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus())
            bus->sendMsg(new MSBI::CMsgSewRemovePatternFromCombination(index));
    }
}

void CUICSewStitchSnapshotCombination::clear() {
    // The all-selected flag survives when the selection was already 0, since flag and selection 0
    // together are what all selected means.
    if (selection_ > 0) allSelected_ = false;
    selection_ = 0;
    releasePatterns();
    refresh();
}

void CUICSewStitchSnapshotCombination::keepRecentBalancedSegments(bool flag) {
    for (CUICSewStitchSnapshotPattern* pattern : patterns_) pattern->keepRecentBalancedSegments(flag);
}

void CUICSewStitchSnapshotCombination::getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool flagA,
                                                 bool flagB) {
    // The incoming values are ignored: the extent starts as the single start point and each
    // pattern widens it in turn. An empty combination therefore yields that point and not an
    // inverted range.
    minX = maxX = startX_;
    minY = maxY = startY_;
    for (CUICSewStitchSnapshotPattern* pattern : patterns_) pattern->getExtent(minX, maxX, minY, maxY, flagA, flagB);
}

void CUICSewStitchSnapshotCombination::getStitchPosition(int32_t pattern, int32_t segment, int32_t stitch, int32_t& x,
                                                         int32_t& y) {
    // Stays at 0, 0 when no pattern has the index.
    x = 0;
    y = 0;
    if (CUICSewStitchSnapshotPattern* found = findPattern(pattern))
        found->getStitchPosition(pattern, segment, stitch, x, y);
}

bool CUICSewStitchSnapshotCombination::hasSidewayMotion() {
    return std::any_of(patterns_.begin(), patterns_.end(), [](auto* p) { return p->hasSidewayMotion(); });
}

// For changed stitches or a changed look. It also refreshes the patterns themselves, which
// notifySelection() leaves out because a new selection does not alter them.
void CUICSewStitchSnapshotCombination::refresh() {
    notifyObservers();
    for (CUICSewStitchSnapshotPattern* pattern : patterns_) pattern->refresh();
    if (patternPositionModel_ != nullptr) patternPositionModel_->notifyObservers();
    if (realPatternPositionModel_ != nullptr) realPatternPositionModel_->notifyObservers();
    if (selectedPatternModel_ != nullptr) selectedPatternModel_->notifyObservers();
}

void CUICSewStitchSnapshotCombination::notifySelection() {
    notifyObservers();
    if (patternPositionModel_ != nullptr) patternPositionModel_->notifyObservers();
    if (realPatternPositionModel_ != nullptr) realPatternPositionModel_->notifyObservers();
    if (selectedPatternModel_ != nullptr) selectedPatternModel_->notifyObservers();
}

// ------------------------------------------------------------------ selection and models

void CUICSewStitchSnapshotCombination::setValue(float value) {
    // An unchanged selection returns before anything is touched, so allSelected_ keeps its state,
    // nobody is notified and no parameter is sent.
    if (static_cast<int32_t>(value) == selection_) return;
    value = std::min(value, maximum());
    allSelected_ = false;
    selection_ = static_cast<int32_t>(value);
    notifyObservers();
    if (patternPositionModel_ != nullptr) patternPositionModel_->notifyObservers();
    if (realPatternPositionModel_ != nullptr) realPatternPositionModel_->notifyObservers();
    // Choosing a single pattern ends the separate all-patterns switch. If it was on, that model
    // notifies its observers, this object among them.
    if (allPatternsSelectedModel_ != nullptr) allPatternsSelectedModel_->setValue(0);
    if (selectedPatternModel_ != nullptr) selectedPatternModel_->notifyObservers();
    // Sent last, with selection_ already stored. When the parameter is announced back,
    // onParameterAnnounced() finds the same number and returns, which ends the round trip.
    sendLong(SnapshotParameter::kSewElementPatternIndex, selection_);
}

void CUICSewStitchSnapshotCombination::setAllSelected(bool flag) {
    if (flag == allSelected_) return;
    allSelected_ = flag;
    refresh();
}

bool CUICSewStitchSnapshotCombination::isAllPatternsSelected() const {
    // Reads the switch model, which is kept apart from allSelected_. As long as nobody has asked
    // for that model it does not exist, and the answer is false.
    return allPatternsSelectedModel_ != nullptr && allPatternsSelectedModel_->value() > 0;
}

UIF::CUIFPresentationModel* CUICSewStitchSnapshotCombination::modelForValue(float value) {
    // The value is a pattern index as findPattern() understands it, not a list position. Null when
    // there is no such pattern.
    return findPattern(static_cast<int32_t>(value));
}

// Returns the forwarding model, not the pattern, so a widget can keep it while the selection
// changes. Null before create() has run.
UIF::CUIFPresentationModel* CUICSewStitchSnapshotCombination::modelForCurrentValue() { return selectedPatternModel_; }

CUICSewStitchSnapshotCombination::CModelAllPatternsSelected*
CUICSewStitchSnapshotCombination::allPatternsSelectedModel() {
    // Built on first request. The reference and the observer registration made here are both
    // undone in the destructor.
    if (allPatternsSelectedModel_ == nullptr) {
        allPatternsSelectedModel_ = new CModelAllPatternsSelected(&announcements_.parameters());
        allPatternsSelectedModel_->retain();
        allPatternsSelectedModel_->addObserver(this);
    }
    return allPatternsSelectedModel_;
}

CUICSewStitchSnapshotCombination::CModelRealPatternPosition*
CUICSewStitchSnapshotCombination::realPatternPositionModel() {
    if (realPatternPositionModel_ == nullptr) {
        realPatternPositionModel_ = new CModelRealPatternPosition(this);
        realPatternPositionModel_->retain();
    }
    return realPatternPositionModel_;
}

void CUICSewStitchSnapshotCombination::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    const int32_t id = parameter->getId();
    int32_t number = 0;
    switch (id) {
        case SnapshotParameter::kSewElementPatternIndex: {
            int32_t selection = -1;
            currentLong(id, selection);
            if (selection == selection_) return;
            // Set directly and not through setValue(), which would send the parameter that has
            // just been announced.
            selection_ = selection;
            notifySelection();
            return;
        }
        case SnapshotParameter::kSewElementSegmentIndex:
        case SnapshotParameter::kSewSegmentCurrentRepetition: {
            if (!currentLong(id, number)) return;
            // Both parameters are handled alike, so the reference picks the field to compare and
            // overwrite.
            int32_t& stored = id == SnapshotParameter::kSewElementSegmentIndex ? elementSegment_ : elementRepetition_;
            if (number == stored) return;
            stored = number;
            break;
        }
        case SnapshotParameter::kSewElementPointerIndex: {
            std::vector<int32_t> pointer;
            // The vector holds pattern, segment and stitch, in that order. Only a changed stitch
            // counts here; setupMapping() reads the first two afresh when it draws.
            if (!currentLongVector(id, pointer) || pointer.size() < 3 || pointer[2] == elementStitch_) return;
            elementStitch_ = pointer[2];
            break;
        }
        case SnapshotParameter::kSewMachineRangeX:
        case SnapshotParameter::kPresserFootWidthRange:
            updateRangeWidth();
            return;
        case SnapshotParameter::kAllowedNeedleBarRange:
        case SnapshotParameter::kSewMultiPatternMove:
        // The view highlights the current segment while either is on.
        case SnapshotParameter::kSewManualIsActive:
        case SnapshotParameter::kSewTaperingIsActive:
            break;
        default:
            return;
    }
    notifyObservers();
    if (selectedPatternModel_ != nullptr) selectedPatternModel_->notifyObservers();
}

void CUICSewStitchSnapshotCombination::updateRangeWidth() {
    // 5.5 is the fallback for both widths, in millimetres. It stays in force for a range that
    // cannot be read, and for a machine range of 1 or less.
    double machine = 5.5;
    double low = 0;
    double high = 0;
    if (currentMinMax(SnapshotParameter::kSewMachineRangeX, low, high)) machine = high - low;
    double foot = 5.5;
    std::vector<double> footRange;
    if (currentDoubleVector(SnapshotParameter::kPresserFootWidthRange, footRange) && !footRange.empty())
        foot = footRange.back() - footRange.front();
    if (machine <= 1) machine = 5.5;
    const float a = std::min(static_cast<float>(foot), static_cast<float>(machine));
    // The smaller width is raised to the next of three steps. A foot of 7.0 on a 9.0 machine gives
    // 9.0, stored as 9000 micrometres, and anything above 9.0 gives 11.0.
    const float width = a <= 5.5f ? 5.5f : (a <= 9.0f ? 9.0f : 11.0f);
    // The width is shared by the whole class, and setRangeWidth() returns false when it is
    // unchanged, so a repeated announcement causes no redraw.
    if (setRangeWidth(static_cast<int32_t>(width * 1000))) refresh();
}

// ------------------------------------------------------------------ drawing

void CUICSewStitchSnapshotCombination::setupMapping(peg::PegThing* widget, CMapping& mapping) {
    // The base class sets scale and centres first. What follows only moves the centre along the
    // sewing direction, and only for widgets with kStyleNoAutoFit.
    CUICSewStitchSnapshot::setupMapping(widget, mapping);
    const uint16_t style = widget->style();
    if ((style & kStyleNoAutoFit) == 0) return;
    const float v = widgetValue(widget);
    const peg::PegRectangle client = widget->clientRect();
    const bool tall = isTall(widget);
    // A widget value from 0 up is a pixel offset from the client edge at which the followed stitch
    // is held. A negative value chooses one of the fixed or pinned layouts below.
    if (v >= 0) {
        int32_t p = selection_;
        int32_t stitch = elementStitch_;
        int32_t segment = elementSegment_;
        int32_t repetition = elementRepetition_;
        std::vector<int32_t> pointer;
        if (currentLongVector(SnapshotParameter::kSewElementPointerIndex, pointer) && pointer.size() >= 3) {
            // An entry of the announced pointer replaces the stored value only when it is not
            // negative.
            if (pointer[0] >= 0) p = pointer[0];
            if (pointer[1] >= 0) segment = pointer[1];
            if (pointer[2] >= 0) stitch = pointer[2];
        }
        // Only the followed position's y moves the picture.
        int32_t y = 0;
        if (CUICSewStitchSnapshotPattern* pattern = findPattern(p)) {
            // The stored repetition may belong to another segment, so it is limited to what this
            // one has. Otherwise no point could match in the loop below.
            repetition = std::min(repetition, pattern->segmentRepetitionLimit(segment));
            std::vector<CUICSewStitchSnapshotPattern::CStitchPoint> points;
            pattern->buildPoints(false, true, points);
            bool found = false;
            int32_t count = 0;
            for (const auto& point : points) {
                if (point.segment != segment || point.repetition != repetition) continue;
                // Stitches are counted within the matching segment and repetition only: stitch 2
                // takes the third matching point, and -1 takes the first.
                if (stitch == -1 || count == stitch) {
                    y = point.y;
                    found = true;
                    break;
                }
                ++count;
            }
            // Falls back to the pattern's first point when the stitch is missing or its y is below
            // 1. A pattern without points leaves y at 0.
            if ((!found || y < 1) && !points.empty()) y = points.front().y;
        }
        if (tall) {
            mapping.setModelCentreY(y);
            mapping.setScreenCentreY(client.top + static_cast<int32_t>(v));
        } else {
            // In a wide widget the pattern runs along the screen's x axis, so the model y goes
            // into the x centre.
            mapping.setModelCentreX(y);
            mapping.setScreenCentreX(client.left + static_cast<int32_t>(v));
        }
        return;
    }
    if (!tall) {
        int32_t minX = 0;
        int32_t maxX = 0;
        int32_t minY = 0;
        int32_t maxY = 0;
        getExtent(minX, maxX, minY, maxY, false, true);
        // Puts the lowest y of the combination at the left edge.
        mapping.setModelCentreX(minY);
        mapping.setScreenCentreX(client.left);
        return;
    }
    if ((style & kStyleBand) == 0) {
        // Without the band the picture does not scroll: model y 0 sits at the top edge.
        mapping.setModelCentreY(0);
        mapping.setScreenCentreY(client.top);
        return;
    }
    // From here on the call changes state, the shared anchor and verticalScroll_, as well as the
    // mapping. The first use pins model y 0 eight pixels below the top.
    if (!gPinned.used) {
        gPinned.used = true;
        gPinned.screenY = client.top + 8;
    }
    mapping.setModelCentreY(gPinned.modelY);
    mapping.setScreenCentreY(gPinned.screenY + verticalScroll_);
    CUICSewStitchSnapshotPattern* selected = findPattern(selection_);
    if (selected == nullptr) {
        verticalScroll_ = 0;
        return;
    }
    // Pins a new position and drops the scroll distance. The mapping is corrected in the same
    // step, because the checks that follow and the caller go on using it.
    auto anchor = [&](int32_t modelY, int32_t screenY) {
        gPinned.modelY = modelY;
        gPinned.screenY = screenY;
        verticalScroll_ = 0;
        mapping.setModelCentreY(modelY);
        mapping.setScreenCentreY(screenY);
    };
    int32_t zeroX = 0;
    int32_t zeroY = 0;
    mapping.mapToScreen(zeroX, zeroY);
    // Stops scrolling past the beginning. With the client top at 100, model y 0 pinned at 108 and
    // a scroll of 20, y 0 would land at 128, so it is put back to 108 and the scroll is dropped.
    if (zeroY > client.top + 8) anchor(0, client.top + 8);
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    extentOf(selected, minX, maxX, minY, maxY);
    if (minY > maxY) return;
    int32_t x = 0;
    int32_t top = minY;
    mapping.mapToScreen(x, top);
    // mapToScreen() has overwritten x, so it is reset before the second point is mapped.
    x = 0;
    int32_t bottom = maxY;
    mapping.mapToScreen(x, bottom);
    // Brings the selected pattern back into sight with eight pixels to spare, by its start if that
    // lies above the client area, else by its end if that lies below.
    if (top < client.top)
        anchor(minY, client.top + 8);
    else if (bottom > client.bottom)
        anchor(maxY, client.bottom - 8);
}

void CUICSewStitchSnapshotCombination::drawStitches(const CMapping& mapping, peg::PegThing* widget, bool highlight) {
    const uint16_t style = widget->style();
    bool single = false;
    if ((style & kStyleNoAutoFit) != 0) {
        int32_t lengthControl = 0;
        bool combination = false;
        // It is enough that the length control parameter can be read; its value is not used. Only
        // the selected pattern is then drawn, highlighted whatever the caller asked for.
        if (currentLong(SnapshotParameter::kSewLengthControlMode, lengthControl)) {
            single = true;
            highlight = true;
        } else if (currentBool(SnapshotParameter::kSewModeIsCombination, combination)) {
            single = !combination;
        }
    }
    if ((style & kStyleNoAutoFit) != 0 && (style & kStyleBand) != 0 && isTall(widget)) {
        // Drawn before the stitches so that they lie on top of it.
        drawBand(widget, mapping, kCombinationBandColour);
    }
    if ((style & kStylePinTop) != 0) {
        int32_t endX = 0;
        int32_t endY = 0;
        lastEnd(endX, endY);
        const bool hasEndKind = std::any_of(patterns_.begin(), patterns_.end(),
                                            [](auto* p) { return p->patternType() == kCombinationRepeatedEndKind; });
        // Widened to 64 bits because the absolute value of INT32_MIN does not fit in 32.
        const int32_t copies = std::abs(int64_t{endX}) > 3000 && hasEndKind ? 1 : 4;
        CMapping copy = mapping;
        for (int32_t i = 0; i < copies; ++i) {
            for (CUICSewStitchSnapshotPattern* pattern : patterns_) pattern->drawStitches(copy, widget, highlight);
            // Moving the model centre back by the end position moves the next copy forward by it.
            // With an end y of 5000 and a centre of 0, the centre becomes -5000 and y 0 is drawn
            // where 5000 was.
            copy.setModelCentreX(copy.modelCentreX() - endX);
            copy.setModelCentreY(copy.modelCentreY() - endY);
        }
    } else if ((style & kStyleChained) != 0) {
        int32_t x = startX_;
        int32_t y = startY_;
        for (CUICSewStitchSnapshotPattern* pattern : patterns_) {
            int32_t originX = 0;
            int32_t originY = 0;
            pattern->getStart(originX, originY);
            // Draws the patterns chained by the points that buildPoints() gives with its first
            // flag set, which can end elsewhere than the stored chain. The start is changed only
            // for this drawing.
            pattern->setStart(x, y);
            pattern->drawStitches(mapping, widget, highlight);
            std::vector<CUICSewStitchSnapshotPattern::CStitchPoint> points;
            pattern->buildPoints(true, highlight, points);
            // A pattern without points passes its own start on to the next one.
            if (!points.empty()) {
                x = points.back().x;
                y = points.back().y;
            }
            // Put back because extents, touches and the other drawing modes use the start laid
            // down by update().
            pattern->setStart(originX, originY);
        }
    } else if (single) {
        // Here the selection serves as a list position. With -1 or a number past the end nothing
        // is drawn.
        if (selection_ >= 0 && selection_ < static_cast<int32_t>(patterns_.size()))
            patterns_[static_cast<size_t>(selection_)]->drawStitches(mapping, widget, highlight);
    } else {
        for (CUICSewStitchSnapshotPattern* pattern : patterns_) pattern->drawStitches(mapping, widget, highlight);
    }
}

// Leaves x and y untouched when there is no pattern or no point, so callers set them to 0 first.
// The last pattern is enough, because the starts are already chained.
void CUICSewStitchSnapshotCombination::lastEnd(int32_t& x, int32_t& y) const {
    if (patterns_.empty()) return;
    std::vector<CUICSewStitchSnapshotPattern::CStitchPoint> points;
    patterns_.back()->buildPoints(false, true, points);
    if (points.empty()) return;
    x = points.back().x;
    y = points.back().y;
}

void CUICSewStitchSnapshotCombination::drawBand(peg::PegThing* widget, const CMapping& mapping, uint32_t colour) {
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = -1;
    if (CUICSewStitchSnapshotPattern* selected = findPattern(selection_)) {
        extentOf(selected, minX, maxX, minY, maxY);
        // An empty extent is replaced by 0 and -1, the values also used without a selected
        // pattern. Being one micrometre apart, they normally fall on the same row, and equal rows
        // draw no band.
        if (minY > maxY) {
            minY = 0;
            maxY = -1;
        }
    }
    int32_t x = 0;
    // From here on minY and maxY hold screen rows. They are ordered again for the rectangle, so it
    // does not matter which of the two comes out higher.
    mapping.mapToScreen(x, minY);
    x = 0;
    mapping.mapToScreen(x, maxY);
    if (minY != maxY) {
        const peg::PegRectangle client = widget->clientRect();
        if (peg::PegScreen* screen = peg::getPegScreen())
            screen->rectangle(
                widget, peg::PegRectangle::of(client.left, std::min(minY, maxY), client.right, std::max(minY, maxY)),
                {colour, colour, peg::kFillPlain}, 0);
    }
}

void CUICSewStitchSnapshotCombination::drawInView(peg::PegThing* widget, CUICSewStitchView* view) {
    // The band is drawn once, with the view's unshifted mapping, even when the combination is
    // repeated below.
    if (view->highlightMode == 2 && isTall(widget)) drawBand(widget, view->mapping, view->highlightColor.packed());
    if (view->combinationRepeats < 2) {
        if (!view->balance) {
            for (CUICSewStitchSnapshotPattern* pattern : patterns_) pattern->drawInView(widget, view);
            return;
        }
        int32_t x = startX_;
        int32_t y = startY_;
        for (CUICSewStitchSnapshotPattern* pattern : patterns_) {
            int32_t startX = 0;
            int32_t startY = 0;
            pattern->getStart(startX, startY);
            // The same temporary chaining as in drawStitches(): set the start, draw, take the last
            // point as the next start, then restore the stored one.
            pattern->setStart(x, y);
            pattern->drawInView(widget, view);
            std::vector<CUICSewStitchSnapshotPattern::CStitchPoint> points;
            pattern->buildPoints(true, true, points);
            if (!points.empty()) {
                x = points.back().x;
                y = points.back().y;
            }
            pattern->setStart(startX, startY);
        }
        return;
    }
    int32_t endX = 0;
    int32_t endY = 0;
    lastEnd(endX, endY);
    const CMapping saved = view->mapping;
    CMapping copy = saved;
    for (int32_t pass = 0; pass < view->combinationRepeats; ++pass) {
        // The patterns draw through the view's own mapping, so each pass has to store its shifted
        // copy there.
        view->mapping = copy;
        for (CUICSewStitchSnapshotPattern* pattern : patterns_) pattern->drawInView(widget, view);
        copy.setModelCentreX(copy.modelCentreX() - endX);
        copy.setModelCentreY(copy.modelCentreY() - endY);
    }
    // Needed after the last pass because pointerMapping() reads this mapping. Left shifted,
    // touches would be matched against a later copy instead of the first.
    view->mapping = saved;
}

// ------------------------------------------------------------------ pointer

void CUICSewStitchSnapshotCombination::pointerMapping(peg::PegThing* widget, CMapping& mapping) {
    auto* named = dynamic_cast<UIF::CUIFWidget*>(widget);
    if (CUICSewStitchView* view = CUICSewStitchView::find(named != nullptr ? named->styleName() : nullptr)) {
        // A widget drawn through a view must be hit-tested with that view's mapping, or touches
        // would miss what is on the screen.
        mapping = view->mapping;
        return;
    }
    mapping.reset();
    // For a pinned band picture this can also move the anchor and clear verticalScroll_, just as
    // drawing does.
    setupMapping(widget, mapping);
}

void CUICSewStitchSnapshotCombination::selectPatternAt(peg::PegThing* widget, int32_t x, int32_t y) {
    // The screen position is stored before mapToModel() overwrites x and y, and even when no
    // pattern is hit, so that a following drag starts from here.
    lastPointerX_ = static_cast<int16_t>(x);
    lastPointerY_ = static_cast<int16_t>(y);
    CMapping mapping;
    pointerMapping(widget, mapping);
    mapping.mapToModel(x, y);
    const bool icons = (widget->style() & kStyleBand) != 0;
    int32_t position = 0;
    for (CUICSewStitchSnapshotPattern* pattern : patterns_) {
        // Counted before the skips below, since setValue() needs the place in the full list.
        const int32_t here = position++;
        // Patterns drawn by icon can be touched only in widgets with the band style.
        if (!icons && CUICSewStitchSnapshotPattern::isIconKind(pattern->patternType())) continue;
        int32_t minX = 0;
        int32_t maxX = 0;
        int32_t minY = 0;
        int32_t maxY = 0;
        extentOf(pattern, minX, maxX, minY, maxY);
        if (minX > maxX) continue;
        // A straight line has almost no width to touch: an extent of 0 to 0 becomes -200 to 200.
        // The difference is taken in 64 bits so that extreme values cannot overflow.
        if (int64_t{maxX} - minX < kCombinationTouchMargin) {
            minX -= kCombinationTouchMargin;
            maxX += kCombinationTouchMargin;
        }
        // The edges count as inside and the first hit wins, so a touch on a y shared by two
        // neighbours selects the earlier one.
        if (x >= minX && x <= maxX && y >= minY && y <= maxY) {
            setValue(static_cast<float>(here));
            return;
        }
    }
}

void CUICSewStitchSnapshotCombination::movePatternBy(peg::PegThing* widget, int32_t x, int32_t y) {
    CMapping mapping;
    pointerMapping(widget, mapping);
    int32_t lastX = lastPointerX_;
    int32_t lastY = lastPointerY_;
    // The old and new positions go through the same mapping, so the centres cancel and the
    // distance remains. At 10000 micrometres on 200 pixels, a move of 4 pixels gives 200
    // micrometres.
    mapping.mapToModel(lastX, lastY);
    int32_t newX = x;
    int32_t newY = y;
    mapping.mapToModel(newX, newY);
    const int64_t dx = int64_t{newX} - lastX;
    const int64_t dy = int64_t{newY} - lastY;
    auto change = [this](int32_t id, int64_t delta) {
        int32_t current = 0;
        currentLong(id, current);
        // The movement is added to the current offset. The sum is formed in 64 bits and clamped,
        // so it stops at the limit instead of wrapping round.
        sendLong(id, static_cast<int32_t>(std::clamp<int64_t>(current + delta, INT32_MIN, INT32_MAX)));
    };
    if (dx != 0) change(SnapshotParameter::kSewChangePatternOffsetX, dx);
    if (dy != 0) change(SnapshotParameter::kSewChangePatternOffsetY, dy);
    // The next movement is measured from here, so each call adds only its own step.
    lastPointerX_ = static_cast<int16_t>(x);
    lastPointerY_ = static_cast<int16_t>(y);
}

void CUICSewStitchSnapshotCombination::scrollBy(int32_t dy) {
    // Adds up pixels without a limit. The next setupMapping() applies the distance and drops it if
    // the picture would leave its bounds.
    verticalScroll_ += dy;
    notifyObservers();
}

}  // namespace UICSew
