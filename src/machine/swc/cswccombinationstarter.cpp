/*
 * Restarts the sewing combination at a chosen position and keeps the length control marks of its
 * patterns in step with the mode. analyseCombination records which pattern carries each of four
 * marks; the rewinds to a marked pattern and applyLengthControlMode rely on these indexes, so it
 * has to run first. Rewinds to a marked pattern are posted as events and carried out by the chart,
 * while rewindByLevel and rewindToFirstPattern act at once in the caller. Marks are written
 * through the sewing processor and also reported through the controller.
 */
#include "swc/cswccombinationstarter.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "uspi/cuspelementposition.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

constexpr int32_t kStarterManualIsActive = 61;
constexpr int32_t kStarterLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
constexpr int32_t kStarterLmsIsActive = 122;
constexpr int32_t kStarterStitchCounterIsActive = 123;
constexpr int32_t kStarterModel = PARI::TQX_MODEL;
constexpr int32_t kStarterTaperingLength = PARI::SEW_PATTERN_TAPERING_LENGTH;
constexpr int32_t kStarterMmCounterIsActive = 314;

// Three things can be missing: the parameter, its value object, or the content of that object.
// Test this before dereferencing the result of getValue.
template <class P>
bool starterHasValue(const P& parameter) {
    if (parameter.isNull()) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull();
}

// A parameter of the id without value, or with the bool value.
CSwcCombinationStarter::ParameterPtr starterMark(int32_t id) {
    return CSwcCombinationStarter::ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id)));
}

CSwcCombinationStarter::ParameterPtr starterMark(int32_t id, bool value) {
    auto* parameter = new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value));
    // Stored as the temporary value as well, since the readers in this code ask for TEMP.
    parameter->setTempValue(new PARI::CVariant(value));
    return CSwcCombinationStarter::ParameterPtr(parameter);
}

}  // namespace

CSwcCombinationStarter::CSwcCombinationStarter(ISewingController* controller, OMThread* thread, bool)
    : OMReactive(thread), itsISewingController_(controller) {
    TQX_CHECK(controller != nullptr);
    using C = CSwcCombinationStarter;
    auto working = chart_.orState("working").history();
    auto regularSewing = chart_.leaf("regularSewing", working);
    auto lengthControlMode = chart_.orState("lengthControlMode", working).history();
    auto sewingStCnt = chart_.leaf("sewingStCnt", lengthControlMode);
    auto sewingManual = chart_.leaf("sewingManual", lengthControlMode);
    auto sewingLMS = chart_.leaf("sewingLMS", lengthControlMode).initial();

    // Going back to history lets a rewind end in the leaf that was active, so restarting a pattern
    // does not change the sewing mode.
    chart_.on<evSwcReleaseRewind>(working)
        .action([](C& o, evSwcReleaseRewind& e) { o.rewind(e.pattern, e.segment, e.action, false); })
        .toHistory(working);
    chart_.on<evSWCEnterLengthControlMode>(regularSewing).to(lengthControlMode);
    chart_.on<evSWCLeaveLengthControlMode>(lengthControlMode).to(regularSewing);
    // These six rules link each pair of the three leaves in both directions. A request for the
    // leaf already active matches none of them and changes nothing.
    chart_.on<evSWCEnterSewingManual>(sewingStCnt).to(sewingManual);
    chart_.on<evSWCEnterSewingLMS>(sewingStCnt).to(sewingLMS);
    chart_.on<evSWCEnterSewingLMS>(sewingManual).to(sewingLMS);
    chart_.on<evSWCEnterSewingStCnt>(sewingManual).to(sewingStCnt);
    chart_.on<evSWCEnterSewingManual>(sewingLMS).to(sewingManual);
    chart_.on<evSWCEnterSewingStCnt>(sewingLMS).to(sewingStCnt);
    setRootState(chart_.getRoot());
}

CSwcCombinationStarter::~CSwcCombinationStarter() = default;

void CSwcCombinationStarter::setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* position,
                                                 bool reprocess, bool notify, bool force, int32_t layer) {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr || parameter.isNull()) return;
    // Any layer other than 0 is passed on as true. A refusal is only traced; the caller does not
    // learn of it.
    if (usp->setControlLinkValue(parameter, position, reprocess, notify, force, layer != 0)) return;
    trace(TCSI::TL_INFO,
          std::string("setControlLinkValue(aParameter)   Parameter: ") + parameter->getName() + " failed");
}

bool CSwcCombinationStarter::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcCombinationStarter::startBehavior() failed !!!");
    return false;
}

// The steps are nested: tie-up target and regular generator are set up before the move and undone
// in reverse order after it. An early return between the two switches would leave the regular
// generator selected.
void CSwcCombinationStarter::rewind(int32_t pattern, int32_t segment, int32_t action, bool flag) {
    ISewingController* controller = itsISewingController_;
    const bool tieUp = controller->applyTieUpStitchTarget();
    controller->switchToRegularGenerator(true);
    CSwcHelper::rewind(pattern, segment, action, flag);
    // A negative action means a start at segment level or above: (2, -1, -1) calls
    // initCombination(2), while (2, 0, 3) only forces the process trigger at the new place.
    if (action < 0) {
        controller->initCombination(pattern);
    } else {
        controller->forceProcessTrigger();
    }
    controller->switchToPreviousGenerator();
    if (tieUp) controller->releaseDedicatedTieUpStitches(0);
}

// A higher level keeps more of the current position. From pattern 2, segment 1, action 4, level 0
// gives (-1, -1, -1), level 1 (2, -1, -1), level 2 (2, 1, -1) and level 3 (2, 1, 4); other levels
// do nothing.
void CSwcCombinationStarter::rewindByLevel(int32_t level) {
    const int32_t pattern = CSwcHelper::getCurrentPatternIndex();
    const int32_t segment = CSwcHelper::getCurrentSegmentIndex();
    const int32_t action = CSwcHelper::getCurrentActionIndex();
    switch (level) {
        case 0:
            rewind(-1, -1, -1, false);
            break;
        case 1:
            rewind(pattern, -1, -1, false);
            break;
        case 2:
            rewind(pattern, segment, -1, false);
            break;
        case 3:
            rewind(pattern, segment, action, false);
            break;
        default:
            break;
    }
}

void CSwcCombinationStarter::rewindToFirstPattern() { rewind(0, -1, -1, false); }

void CSwcCombinationStarter::rewindToLMSPattern() { rewindToVariant(lmsPatternIndex_, "rewindToLMSPattern"); }

void CSwcCombinationStarter::rewindToStitchCounterPattern() {
    rewindToVariant(stitchCounterPatternIndex_, "rewindToStitchCounterPattern");
}

void CSwcCombinationStarter::rewindToMmCounterPattern() {
    rewindToVariant(mmCounterPatternIndex_, "rewindToMmCounterPattern");
}

void CSwcCombinationStarter::rewindToManualPattern() { rewindToVariant(manualPatternIndex_, "rewindToManualPattern"); }

// An index of -1 means that no pattern carries the mark; sewing then restarts at pattern 0 with a
// warning. Index 0 itself is a regular hit.
void CSwcCombinationStarter::rewindToVariant(int32_t index, const char* operation) {
    if (index >= 0) {
        releaseRewind(index, -1, -1);
        return;
    }
    trace(TCSI::TL_WARNING, std::string(operation) + "() failed --> first pattern selected instead");
    releaseRewind(0, -1, -1);
}

// Only queues the rewind: the target is fixed now, but the position changes when the chart handles
// the event.
void CSwcCombinationStarter::releaseRewind(int32_t pattern, int32_t segment, int32_t action) {
    post(new evSwcReleaseRewind(pattern, segment, action));
}

void CSwcCombinationStarter::readLengthControlMode() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    const ParameterPtr mode = usp->getControlInputParameter(kStarterLengthControlMode, -1, -1, -1);
    // Without a value the mode read earlier stays in force.
    if (starterHasValue(mode)) lengthControlMode_ = mode->getValue(PARI::CParameter::TEMP, true)->asLong();
}

// Uses the stored mode without reading it again. The mode is written before the rewind is posted,
// so the restarted pattern is processed under it.
void CSwcCombinationStarter::applyLengthControlModeValue() {
    auto* mode = new PARI::CParameter(kStarterLengthControlMode, new PARI::CVariant(lengthControlMode_));
    mode->setTempValue(new PARI::CVariant(lengthControlMode_));
    setControlLinkValue(ParameterPtr(mode), nullptr, true, true, false, 2);
    rewindForMode(lengthControlMode_);
}

// Pairs of modes share a pattern; mode 4 and unknown modes leave the position alone.
void CSwcCombinationStarter::rewindForMode(int32_t mode) {
    switch (mode) {
        case 1:
        case 5:
            rewindToLMSPattern();
            break;
        case 2:
        case 3:
            rewindToStitchCounterPattern();
            break;
        case 6:
        case 7:
            rewindToMmCounterPattern();
            break;
        default:
            break;
    }
}

void CSwcCombinationStarter::analyseCombination() {
    // Cleared before the early return, so an empty combination keeps no indexes of a former one.
    lmsPatternIndex_ = -1;
    manualPatternIndex_ = -1;
    stitchCounterPatternIndex_ = -1;
    mmCounterPatternIndex_ = -1;
    USPI::IUniversalSewingProcessor* usp = processor();
    ISewingController* controller = itsISewingController_;
    const bool hasMode = usp != nullptr && !usp->isCombinationEmpty() &&
                         !usp->getElementProperty(-1, -1, -1, kStarterLengthControlMode).isNull();
    if (!hasMode) {
        for (int32_t id :
             {kStarterLmsIsActive, kStarterStitchCounterIsActive, kStarterMmCounterIsActive, kStarterManualIsActive}) {
            controller->sendParameterChanged(starterMark(id));
        }
        return;
    }
    int32_t patterns = 0;
    int32_t segments = 0;
    int32_t actions = 0;
    usp->getSecuringData(patterns, segments, actions);
    struct Mark {
        int32_t id;
        int32_t* index;
    };
    const Mark marks[] = {{kStarterLmsIsActive, &lmsPatternIndex_},
                          {kStarterManualIsActive, &manualPatternIndex_},
                          {kStarterStitchCounterIsActive, &stitchCounterPatternIndex_},
                          {kStarterMmCounterIsActive, &mmCounterPatternIndex_}};
    // The first hit ends the reports of a missing mark, and the last hit sets the index. With
    // three patterns and the LMS mark only in pattern 1, pattern 0 sends the mark without value,
    // pattern 1 records index 1 and sends false, and pattern 2 sends nothing.
    for (int32_t pattern = 0; pattern < patterns; ++pattern) {
        for (const Mark& mark : marks) {
            if (!usp->getElementProperty(pattern, -1, -1, mark.id).isNull()) {
                *mark.index = pattern;
                const ParameterPtr reset = starterMark(mark.id, false);
                USPI::CUspElementPosition position;
                position.pattern = pattern;
                // Written without reprocessing or notification; the next call reports the change.
                setControlLinkValue(reset, &position, false, false, false, 2);
                controller->sendParameterChanged(reset);
            } else if (*mark.index < 0) {
                controller->sendParameterChanged(starterMark(mark.id));
            }
        }
    }
}

void CSwcCombinationStarter::applyLengthControlMode(ParameterPtr mode) {
    TQX_CHECK(!mode.isNull());
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp == nullptr) return;
    // Holders in the order LMS, stitch counter, mm counter, manual.
    const int32_t ids[] = {kStarterLmsIsActive, kStarterStitchCounterIsActive, kStarterMmCounterIsActive,
                           kStarterManualIsActive};
    ParameterPtr holders[4];
    int32_t patterns = 0;
    int32_t segments = 0;
    int32_t actions = 0;
    usp->getSecuringData(patterns, segments, actions);
    // Running from last to first lets the lowest pattern with a mark win. The marks found here are
    // written back unless the mode replaces them below.
    for (int32_t pattern = patterns - 1; pattern >= 0; --pattern) {
        for (int i = 0; i < 4; ++i) {
            ParameterPtr found = usp->getControlInputParameter(ids[i], pattern, -1, -1);
            if (!found.isNull()) holders[i] = found;
        }
    }
    ParameterPtr tapering = usp->getControlInputParameter(kStarterTaperingLength, -1, -1, -1);

    // A mode without value counts as 0, which no case handles, so the marks stay as found.
    const int32_t value = starterHasValue(mode) ? mode->getValue(PARI::CParameter::TEMP, true)->asLong() : 0;
    auto setAll = [&](bool lms, bool stitchCounter, bool mmCounter, bool manual) {
        const bool values[] = {lms, stitchCounter, mmCounter, manual};
        for (int i = 0; i < 4; ++i) holders[i] = starterMark(ids[i], values[i]);
    };
    switch (value) {
        case 1:
        case 3:
        case 7:
            setAll(false, false, false, false);
            break;
        case 2:
            setAll(false, true, false, false);
            break;
        case 5:
            setAll(true, false, false, false);
            break;
        case 6:
            setAll(false, false, true, false);
            break;
        case 4: {
            tapering = starterMark(kStarterTaperingLength);
            const MMU::CRcPtrConst<PARI::CParameter> model =
                PARI::CMsgPARParameterChanged::getCurrentParameter(kStarterModel);
            // Leaves the switch with the marks as found; the tapering length, already replaced by
            // one without value, is still sent.
            if (!starterHasValue(model)) break;
            const int32_t m = model->getValue(PARI::CParameter::TEMP, true)->asLong();
            // For models 2 and 3 the other marks carry no value at all, which starterHasValue
            // distinguishes from the false sent for other models.
            if (m == 2 || m == 3) {
                for (int i = 0; i < 3; ++i) holders[i] = starterMark(ids[i]);
            } else {
                for (int i = 0; i < 3; ++i) holders[i] = starterMark(ids[i], false);
            }
            holders[3] = starterMark(kStarterManualIsActive, true);
            break;
        }
        default:
            break;
    }
    if (!tapering.isNull()) itsISewingController_->sendParameterChanged(tapering);
    // The order must match ids and holders; the table in analyseCombination uses a different one.
    const int32_t recorded[] = {lmsPatternIndex_, stitchCounterPatternIndex_, mmCounterPatternIndex_,
                                manualPatternIndex_};
    for (int i = 0; i < 4; ++i) {
        // Only marks with a recorded pattern are written. In mode 5, with LMS recorded at 1 and
        // manual at 3, pattern 1 gets LMS true, pattern 3 gets manual false, and both counters are
        // skipped.
        if (recorded[i] < 0 || holders[i].isNull()) continue;
        USPI::CUspElementPosition position;
        position.pattern = recorded[i];
        setControlLinkValue(holders[i], &position, false, false, false, 2);
        itsISewingController_->sendParameterChanged(holders[i]);
    }
}

// These five only post; the state changes when the chart handles the event, and an event without a
// rule in the current state has no effect.
void CSwcCombinationStarter::enterLengthControlMode() { post(new evSWCEnterLengthControlMode()); }
void CSwcCombinationStarter::leaveLengthControlMode() { post(new evSWCLeaveLengthControlMode()); }
void CSwcCombinationStarter::enterSewingManual() { post(new evSWCEnterSewingManual()); }
void CSwcCombinationStarter::enterSewingLMS() { post(new evSWCEnterSewingLMS()); }
void CSwcCombinationStarter::enterSewingStCnt() { post(new evSWCEnterSewingStCnt()); }

// Fetched anew for each use and possibly null, so callers test it first.
USPI::IUniversalSewingProcessor* CSwcCombinationStarter::processor() const {
    return itsISewingController_->getItsIUniversalSewingProcessor();
}

}  // namespace SWC
