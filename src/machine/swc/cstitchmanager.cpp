/*
 * Runs the statechart of sewing and editing and carries out changes to the loaded combination on
 * the pattern processor, fetched anew from the sewing controller for each call. Most changes go to
 * the processor directly, while the switch to editing, the loss of the selection and the tie-up
 * release are posted and follow through the event queue. A start brings the chart back to sewing
 * and, when it comes from editing, first puts the processor where sewing resumes. The controller
 * must be set before the chart runs, since the state actions use it without a null check.
 */
#include "swc/cstitchmanager.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "tcsi/ctracescopetimer.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

constexpr int32_t kStitchManagerLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
// For these three ids resetStitchSettings() asks just whether the processor has such a parameter;
// the value inside does not matter.
constexpr int32_t kStitchManagerLmsIsActive = 122;
constexpr int32_t kStitchManagerStitchCounterIsActive = 123;
constexpr int32_t kStitchManagerMmCounterIsActive = 314;
constexpr int32_t kStitchManagerAllowedNeedleBarRange = PARI::TQX_ALLOWED_NEEDLE_BAR_RANGE;
constexpr int32_t kStitchManagerRewindImplicitMode = PARI::SEW_COMBINATION_REWIND_IMPLIZIT_MODE;

// Covers the three ways a value can be missing: no parameter, no value object, or a value that is
// null. It is a template because callers pass both CRcPtr and CRcPtrConst.
template <class P>
bool stitchManagerHasValue(const P& parameter) {
    if (parameter.isNull()) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull();
}

// Call this after stitchManagerHasValue() has answered true: neither the parameter nor its value
// is tested here.
template <class P>
int32_t stitchManagerLong(const P& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
}

}  // namespace

// Builds the chart but does not start it; startBehavior() does that. Events beginning with ev are
// posted and handled from the queue, while those beginning with toSwc are dispatched
// synchronously. An event without a transition in the active state changes nothing, so a selection
// event during sewing has no effect.
CStitchManager::CStitchManager(OMThread* thread) : OMReactive(thread) {
    using C = CStitchManager;
    auto working = chart_.orState("working").history();
    auto sewing =
        chart_.leaf("sewing", working)
            .entry([](C&) { trace(TCSI::TL_INFO, TCSI::TC_MASTER, " >>>>>>>>>> CStitchManager::sewingEnter()"); })
            .exit([](C&) { trace(TCSI::TL_INFO, TCSI::TC_MASTER, " <<<<<<<<<< CStitchManager::sewingExit()"); });
    // The flag is kept by the entry and exit handlers, so isEditing() agrees with the chart
    // whichever transition enters or leaves the state.
    auto editing = chart_.orState("editing", working).history().entry([](C& o) { o.editing_ = true; }).exit([](C& o) {
        o.editing_ = false;
    });
    auto selected = chart_.leaf("selected", editing);
    auto deselected = chart_.leaf("deselected", editing)
                          .entry([](C& o) {
                              // The flag changes before the publishing, here and on exit, so
                              // anything that asks isDeselected() during the publishing sees the
                              // new state.
                              o.deselected_ = true;
                              o.itsISewingController_->publishElementPointerIndex(false);
                          })
                          .exit([](C& o) {
                              o.deselected_ = false;
                              o.itsISewingController_->publishElementPointerIndex(false);
                          });

    // Registered on working, so it is handled in sewing and in editing alike. Going to the history
    // returns to the substate that was active, so a tie-up release does not end an edit.
    chart_.on<evSwcReleaseTieUpStitches>(working)
        .action([](C& o) { o.itsISewingController_->releaseDedicatedTieUpStitches(0); })
        .toHistory(working);
    chart_.on<evSwcPostProcessing>(working).action(&C::doPostProcessing).toHistory(working);
    chart_.on<evSwcReadyToConfirmStartSewing>(working)
        .action([](C& o, evSwcReadyToConfirmStartSewing& e) { o.itsISewingController_->confirmReadyForStart(e.value); })
        .to(working);

    chart_.on<evSWCEnterEditing>(sewing).to(editing);
    // Already sewing: there is no selection to resume from, so the start is confirmed without
    // moving the processor.
    chart_.on<toSwcStartSewing_CStitchManager_Event>(sewing)
        .action([](C& o, toSwcStartSewing_CStitchManager_Event& e) {
            o.itsISewingController_->confirmReadyForStart(e.value);
        })
        .to(sewing);
    // The confirmation travels in a second event, which is handled after this transition is
    // complete; the start value is carried along in it.
    chart_.on<evSWCStartSewing>(sewing)
        .action([](C& o, evSWCStartSewing& e) { o.post(new evSwcReadyToConfirmStartSewing(e.value)); })
        .to(sewing);

    // Quitting neither moves the processor nor confirms a start, unlike a start event that arrives
    // during editing.
    chart_.on<toSwcQuitEditing_CStitchManager_Event>(editing).to(sewing);

    chart_.on<evSWCSelectionInvalidated>(selected).to(deselected);
    // The order counts: the processor must stand at the resume position before the controller is
    // told of the start and confirms it.
    chart_.on<toSwcStartSewing_CStitchManager_Event>(selected)
        .action([](C& o, toSwcStartSewing_CStitchManager_Event& e) {
            o.resumeAtSelection();
            o.itsISewingController_->notifyMachineStarted();
            o.itsISewingController_->confirmReadyForStart(e.value);
        })
        .to(sewing);
    chart_.on<evSWCStartSewing>(selected)
        .action([](C& o, evSWCStartSewing& e) {
            o.resumeAtSelection();
            o.itsISewingController_->notifyMachineStarted();
            o.post(new evSwcReadyToConfirmStartSewing(e.value));
        })
        .to(sewing);

    chart_.on<evSWCSelectionValidated>(deselected).to(selected);
    // Without a valid selection a position is chosen first. resumeAtSelection() then asks the
    // processor for its current position, so swapping the two calls would resume at the old place.
    chart_.on<toSwcStartSewing_CStitchManager_Event>(deselected)
        .action([](C& o, toSwcStartSewing_CStitchManager_Event& e) {
            o.rewindToPatternGroup();
            o.resumeAtSelection();
            o.itsISewingController_->notifyMachineStarted();
            o.itsISewingController_->confirmReadyForStart(e.value);
        })
        .to(sewing);
    chart_.on<evSWCStartSewing>(deselected)
        .action([](C& o, evSWCStartSewing& e) {
            o.rewindToPatternGroup();
            o.resumeAtSelection();
            o.itsISewingController_->notifyMachineStarted();
            o.post(new evSwcReadyToConfirmStartSewing(e.value));
        })
        .to(sewing);
    setRootState(chart_.getRoot());
}

CStitchManager::~CStitchManager() = default;

void CStitchManager::rewind(int32_t pattern, int32_t segment, int32_t action) {
    CSwcHelper::rewind(pattern, segment, action, false);
}

bool CStitchManager::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CStitchManager::startBehavior() failed !!!");
    return false;
}

// Null while no controller is set or the controller has no processor. A non-null result therefore
// proves that itsISewingController_ is set, and methods that have passed this test use the
// controller without testing it again.
USPI::IUniversalSewingProcessor* CStitchManager::processor() const {
    return itsISewingController_ ? itsISewingController_->getItsIUniversalSewingProcessor() : nullptr;
}

uint16_t CStitchManager::getPatternCount() {
    USPI::IUniversalSewingProcessor* usp = processor();
    return usp != nullptr ? usp->getPatternCount() : 0;
}

bool CStitchManager::getCombinationTitle(std::string& title) {
    USPI::IUniversalSewingProcessor* usp = processor();
    return usp != nullptr && usp->getCombinationTitle(title);
}

// With no processor the combination counts as empty, which makes isImplicitRewind() answer true in
// mode 2.
bool CStitchManager::isCombinationEmpty() {
    USPI::IUniversalSewingProcessor* usp = processor();
    return usp == nullptr || usp->isCombinationEmpty();
}

bool CStitchManager::saveCombinationAsExp(bool useDedicatedName) {
    USPI::IUniversalSewingProcessor* usp = processor();
    return usp != nullptr && usp->saveCombinationAsExp(useDedicatedName);
}

void CStitchManager::saveSettings() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp != nullptr) usp->saveSettings();
}

bool CStitchManager::loadNewCombination(const ReaderPtr& reader, ISewingController*) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return false;
    // The answer tells whether there is something to release afterwards. The other combination
    // changes that apply the target pair it with the release in the same way.
    const bool tieUp = itsISewingController_->applyTieUpStitchTarget();
    usp->notifyUserValue(reader);
    // The processor's load answers nothing: it succeeded when a combination is set.
    const bool loaded = usp->isCombinationLoaded();
    // The rewind and the release follow even when no combination was set, so an applied tie-up
    // target is not left in place after an unsuccessful load.
    rewindToLengthControlPattern();
    if (tieUp) releaseTieUpStitches();
    return loaded;
}

void CStitchManager::loadAndInsertPattern(const ReaderPtr& reader, int32_t patternIndex, ISewingController* caller) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (caller == nullptr || usp == nullptr) return;
    // The two requests must be queued in this order, because the selection can be invalidated only
    // inside editing. isImplicitRewind() is also asked before the insertion: in mode 2 an empty
    // combination answers true, which it would no longer do once it holds the new pattern.
    enterEditing();
    if (isImplicitRewind()) selectionInvalidated();
    const bool tieUp = itsISewingController_->applyTieUpStitchTarget();
    {
        // The block ends the timer right after the processor call, so the tie-up release is not
        // measured.
        TCSI::CTraceScopeTimer timer(trace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                     " ++++++++++++++++ CStitchManager::loadAndInsertPattern()   "
                                     "itsISewingController->getItsIUniversalSewingProcessor()->loadAndInsertPattern( "
                                     "aCombinationReader, aPatternIdx) selber");
        usp->notifyUserPatternIndices(reader, patternIndex);
    }
    if (tieUp) releaseTieUpStitches();
}

// Unlike inserting and removing, replacing does not invalidate the selection.
void CStitchManager::loadCombinationAndReplacePattern(const ReaderPtr& reader, int32_t patternIndex,
                                                      ISewingController* caller) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (caller == nullptr || usp == nullptr) return;
    enterEditing();
    const bool tieUp = itsISewingController_->applyTieUpStitchTarget();
    usp->notifyUserPatternIndices2(reader, patternIndex);
    if (tieUp) releaseTieUpStitches();
}

void CStitchManager::removePatternFromCombination(int32_t patternIndex, ISewingController* caller) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (caller == nullptr || usp == nullptr) return;
    // Tested before any event is posted, so a refused removal leaves both the chart and the
    // selection as they were.
    if (caller->isMachineRunning()) {
        trace(TCSI::TL_INFO, "machine is running --> function NOT supported");
        return;
    }
    enterEditing();
    if (isImplicitRewind()) selectionInvalidated();
    usp->getUserPatternInfo(patternIndex);
}

void CStitchManager::rewindToStart() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    const bool tieUp = itsISewingController_->applyTieUpStitchTarget();
    usp->getCombinationSupplierValue2();
    if (tieUp) releaseTieUpStitches();
}

void CStitchManager::saveCombination(const WriterPtr& target) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp != nullptr) usp->setCombinationSupplierValue(target);
}

void CStitchManager::saveStitchSettings() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    usp->startCombinationSupplier();
    usp->getCombinationSupplierValue3();
}

// Clears one parameter layer and then brings what depends on it up to date: first the needle bar
// range in the controller, then the length control mode. The layer must be cleared first, so that
// the parameters read afterwards no longer come from it.
void CStitchManager::resetStitchSettings(int32_t layer, int32_t value) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    ISewingController* controller = itsISewingController_;
    if (!controller->isMachineRunning()) controller->setNeedleBarRangeCorrectionActive(false);
    usp->clearParameterLayer(layer, value != 0);
    const MMU::CRcPtrConst<PARI::CParameter> range =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kStitchManagerAllowedNeedleBarRange);
    // The current parameter is const and the controller takes a mutable one, so it gets a clone,
    // or an empty pointer when there is none. The range has to be set before it is recalculated.
    controller->setRestrictedRangeX(range.isNull() ? ParameterPtr() : ParameterPtr(range->clone()), false);
    controller->recalculateRestrictedRange(false);
    controller->setRecalculateMaxDifferenceCoords(false);

    bool active = false;
    for (int32_t id :
         {kStitchManagerLmsIsActive, kStitchManagerStitchCounterIsActive, kStitchManagerMmCounterIsActive}) {
        if (!usp->getControlInputParameter(id, -1, -1, -1).isNull()) {
            active = true;
            break;
        }
    }
    if (!active) return;
    const ParameterPtr mode = usp->getControlInputParameter(kStitchManagerLengthControlMode, -1, -1, -1);
    if (!stitchManagerHasValue(mode)) return;
    int32_t mapped = stitchManagerLong(mode);
    // Replaces a mode by the partner that rewindToLengthControlPattern() treats alike: 1 becomes
    // 5, 3 becomes 2 and 7 becomes 6. Other modes, among them 5, 2 and 6, are left alone, so a
    // second reset does not change the mode again.
    switch (mapped) {
        case 1:
            mapped = 5;
            break;
        case 3:
            mapped = 2;
            break;
        case 7:
            mapped = 6;
            break;
        default:
            return;
    }
    // The new mode goes into a clone, so the parameter handed out by the processor stays unaltered
    // and the change reaches it through setControlLinkValue().
    ParameterPtr copy(mode->clone());
    copy->setTempValue(new PARI::CVariant(mapped));
    usp->setControlLinkValue(copy, nullptr, true, true, true, true);
}

bool CStitchManager::connectStitches(ParameterPtr move) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (!stitchManagerHasValue(move) || usp == nullptr) return false;
    enterEditing();
    return usp->connectStitches(move);
}

void CStitchManager::enterEditing() {
    // Several changes in a row thus queue one request. The count belongs to the pool of the event
    // type, not to this object.
    if (MMU::CEventPool<8>::pool<evSWCEnterEditing>().getUsedCount() != 0) return;
    post(new evSWCEnterEditing());
}

void CStitchManager::quitEditing() { dispatchNow<toSwcQuitEditing_CStitchManager_Event>(); }

void CStitchManager::selectionInvalidated() { post(new evSWCSelectionInvalidated()); }

void CStitchManager::selectionValidated() { post(new evSWCSelectionValidated()); }

// Without a controller or configuration the start is dispatched at once, and the confirmation has
// been given when this returns. With events this returns first, and the confirmation comes when
// the second queued event is handled.
void CStitchManager::startSewing(int32_t value) {
    CSwcConfiguration* configuration =
        itsISewingController_ != nullptr ? itsISewingController_->getItsCSwcConfiguration() : nullptr;
    if (configuration != nullptr && configuration->getUseEventsForNotifyImmediatelyBeforeStart()) {
        post(new evSWCStartSewing(value));
        return;
    }
    dispatchNow<toSwcStartSewing_CStitchManager_Event>(value);
}

void CStitchManager::postProcessing() {
    if (MMU::CEventPool<8>::pool<evSwcPostProcessing>().getUsedCount() != 0) return;
    // With no controller the event is still posted; doPostProcessing() then ends at the missing
    // processor.
    if (itsISewingController_ != nullptr && itsISewingController_->isMachineRunning()) return;
    post(new evSwcPostProcessing());
}

void CStitchManager::releaseTieUpStitches() {
    if (MMU::CEventPool<8>::pool<evSwcReleaseTieUpStitches>().getUsedCount() != 0) return;
    post(new evSwcReleaseTieUpStitches());
}

// Repeats the enter or exit call that fits the mode already in force; it does not toggle the mode.
void CStitchManager::reapplyMultiPatternMode() {
    if (itsISewingController_ == nullptr) return;
    if (itsISewingController_->isMultiPatternMoveActive()) {
        itsISewingController_->enterMultiPatternMove();
    } else {
        itsISewingController_->exitMultiPatternMove();
    }
}

// Decides whether a change of the combination gives up the user's selection. A missing value means
// yes, 0 means no, and 2 means yes only while the combination is empty: inserting into three
// existing patterns in mode 2 keeps the selection.
bool CStitchManager::isImplicitRewind() {
    const MMU::CRcPtrConst<PARI::CParameter> mode =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kStitchManagerRewindImplicitMode);
    if (!stitchManagerHasValue(mode)) return true;
    switch (stitchManagerLong(mode)) {
        case 0:
            return false;
        case 2:
            return isCombinationEmpty();
        default:
            return true;
    }
}

// Needs a controller, which loadNewCombination() has established through processor(). The modes 1
// and 5, 2 and 3, and 6 and 7 share a target; an unknown mode or a missing value leaves the
// position as it is.
void CStitchManager::rewindToLengthControlPattern() {
    USPI::IUniversalSewingProcessor* usp = processor();
    CSwcCombinationStarter* starter = itsISewingController_->getItsCSwcCombinationStarter();
    if (usp == nullptr || starter == nullptr) return;
    const ParameterPtr mode = usp->getControlInputParameter(kStitchManagerLengthControlMode, -1, -1, -1);
    if (!stitchManagerHasValue(mode)) return;
    switch (stitchManagerLong(mode)) {
        case 1:
        case 5:
            starter->rewindToLMSPattern();
            break;
        case 2:
        case 3:
            starter->rewindToStitchCounterPattern();
            break;
        case 4:
            starter->rewindToManualPattern();
            break;
        case 6:
        case 7:
            starter->rewindToMmCounterPattern();
            break;
        default:
            break;
    }
}

// Rewinds to the position the processor itself reports. A negative action means no single action
// is chosen: position 2, -1, -1 leads to initCombination(2), while 2, 0, 5 leads to
// forceProcessTrigger(). If no position is reported nothing moves, but the calling transition
// still confirms the start.
void CStitchManager::resumeAtSelection() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    if (!usp->getCurrentPosition(pattern, segment, action)) return;
    CSwcHelper::rewind(pattern, segment, action, false);
    if (action < 0) {
        itsISewingController_->initCombination(pattern);
    } else {
        itsISewingController_->forceProcessTrigger();
    }
}

// Runs before resumeAtSelection() when the selection is invalid. The search starts from the
// current pattern, and the result is selected with segment and action at -1, so no place inside
// the pattern is chosen.
void CStitchManager::rewindToPatternGroup() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    int32_t pattern = CSwcHelper::getCurrentPatternIndex();
    int32_t segment = pattern;
    int32_t action = pattern;
    usp->findPrecedingPatternType(pattern, segment, action);
    usp->selectPosition(pattern, -1, -1, false);
    itsISewingController_->getHistoryCommandCount(pattern);
}

void CStitchManager::doPostProcessing() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    // Read before the elongation is applied, so the rewind below goes to the pattern that was
    // current at that time.
    const int32_t pattern = CSwcHelper::getCurrentPatternIndex();
    // When the processor answers false, the position, the axis value and the thread tension stay
    // untouched.
    if (!usp->applyElongationToCurrentPattern()) return;
    CSwcCombinationStarter* starter = itsISewingController_->getItsCSwcCombinationStarter();
    if (starter != nullptr) starter->rewind(pattern, -1, -1, false);
    itsISewingController_->setDefaultAxisValue(false);
    itsISewingController_->updateThreadTension();
}

}  // namespace SWC
