/*
 * Fetches the stitch preview from the pattern processor, measures it and publishes it on the
 * message bus. Requests only record indices and flags; sendSnapShot later carries out the waiting
 * request through releaseSnapShot, which fills the shared stitchSnapShot_, writes four sizes back
 * as parameters and sets readyToSend_. A publication clears that flag again. restateElementIndices
 * reads repeat counts from the same stitchSnapShot_, so its results depend on the latest fetch,
 * and getSnapShotInMachineRange overwrites that snapshot as well.
 */
#include "swc/cswcstitchsnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cstitchmanager.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

constexpr int32_t kSnapShotPatternMirrorVertical = 37;
constexpr int32_t kSnapShotRestrictedRangeX = PARI::SEW_RESTRICTED_RANGE_X;
constexpr int32_t kSnapShotPatternOverallLength = 327;
constexpr int32_t kSnapShotAllowedNeedleBarRange = PARI::TQX_ALLOWED_NEEDLE_BAR_RANGE;
constexpr int32_t kSnapShotCombinationOverallLength = 552;
constexpr int32_t kSnapShotPatternOverallWidth = 553;
constexpr int32_t kSnapShotCombinationOverallWidth = 554;
constexpr int32_t kSnapShotPatternSiblingIndex = 562;
// Used when the helper reports no machine range; it yields a restricted range from -4.5 to 4.5.
constexpr double kSnapShotDefaultMachineWidth = 9.0;
// The padding, the table heading and the rule line all use this width, so changing it here keeps
// the columns aligned.
constexpr size_t kSnapShotNameWidth = 40;
// Both range texts are seven characters wide, which keeps the last column straight.
constexpr const char* kSnapShotInRange = "   OK  ";
constexpr const char* kSnapShotOutOfRange = "  NOK  ";

// Guards against three cases: no parameter, no TEMP value and a value that is itself null. After a
// true result, callers dereference getValue with the same arguments without testing again. As a
// template it accepts both the const and the non-const reference-counted pointer.
template <class P>
bool snapShotHasValue(const P& parameter) {
    if (parameter.isNull()) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull();
}

// Rounded to whole steps of 0.001 (single precision), half a step away from zero.
double snapShotRoundToStep(double value) {
    const double step = static_cast<double>(0.001f);
    const double half = value < 0.0 ? -step / 2.0 : step / 2.0;
    // For example 12.3456 becomes 12.3461 after adding half a step, which is 12346 whole steps and
    // gives 12.346; -12.3456 gives -12.346 in the same way. Truncation works toward zero, so the
    // half step must carry the sign of the value.
    return std::trunc((value + half) / step) * step;
}

std::string snapShotNumber(const char* format, int32_t value) {
    // Large enough for a 32-bit number, at most 11 characters, in the padded formats used here;
    // snprintf would cut a longer text rather than overrun the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value));
    return buffer;
}

std::string snapShotPaddedName(const std::string& name) {
    // A long name is kept whole and pushes the rest of its row to the right; a name of 7
    // characters gets 33 dots.
    if (name.size() >= kSnapShotNameWidth) return name;
    return name + std::string(kSnapShotNameWidth - name.size(), '.');
}

std::string snapShotRightAligned(const std::string& kind) {
    // The kind must not exceed the column width, since the unsigned subtraction would wrap to a
    // huge count. The texts passed by traceTable have nine characters.
    return std::string(kSnapShotNameWidth - kind.size(), '.') + kind;
}

// One row of the trace table. traceTable reuses a single object for the combination, pattern,
// segment and stitch rows, so a field keeps its value until it is set again. An index of -1 marks
// a level that does not apply to the row.
struct SnapShotRow {
    int32_t repeat = 1;
    std::string name;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    int32_t accumX = 0;
    int32_t relX = 0;
    int32_t relY = 0;
    int32_t xBalance = 0;
    int32_t yBalance = 0;
    const char* inRange = kSnapShotInRange;
};

std::string snapShotRowText(const SnapShotRow& row) {
    return "snapshot  " + snapShotNumber("%6d", row.repeat) + " | " + row.name + " | " +
           snapShotNumber("%4d", row.pattern) + " | " + snapShotNumber("%4d", row.segment) + " | " +
           snapShotNumber("%4d", row.action) + " | " + snapShotNumber("%7d", row.accumX) + " | " +
           snapShotNumber("%7d", row.relX) + " | " + snapShotNumber("%7d", row.relY) + " | " +
           snapShotNumber("%7d", row.xBalance) + " | " + snapShotNumber("%7d", row.yBalance) + " | " + row.inRange +
           " |";
}

void snapShotLine(int32_t category, const std::string& text) { trace(TCSI::TL_INFO, category, text); }

const std::string& snapShotRule() {
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string rule = "snapshot --------|-" + std::string(kSnapShotNameWidth, '-') +
                                    "-|------|------|------|---------|---------|---------|---------|---------|";
    return rule;
}

void snapShotSendOnBus(const MSBI::CSewCombinationStitches& snapshot, bool complete) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    // The message is created only after this check, so nothing has to be released when there is no
    // bus. The caller is not told about a missing bus.
    if (bus == nullptr) return;
    bus->sendMsg(new MSBI::CMsgSewStitchSnapShot(snapshot, complete));
}

}  // namespace

// The controller is stored without ownership and used without null checks, so it must be valid and
// outlive this object.
CSwcStitchSnapShot::CSwcStitchSnapShot(ISewingController* controller) : itsISewingController_(controller) {
    stitchSnapShot_.clear();
}

CSwcStitchSnapShot::~CSwcStitchSnapShot() = default;

void CSwcStitchSnapShot::requestCompleteSnapShot() { requestSnapShot(-1, -1, -1); }

void CSwcStitchSnapShot::requestPatternSnapShot(int32_t pattern) { requestSnapShot(pattern, -1, -1); }

void CSwcStitchSnapShot::requestCompleteSnapShot2(int32_t, int32_t) { requestSnapShot(-1, -1, -1); }

void CSwcStitchSnapShot::resetSnapShot() {
    if (itsISewingController_->isSnapShotEnabled()) forceResetSnapShot();
}

void CSwcStitchSnapShot::forceResetSnapShot() {
    stitchSnapShot_.clear();
    // Lets the next sendSnapShot pass without a fetch, so that the emptied snapshot goes out. If a
    // request is still pending, that send fetches first and the fetch decides the flag anew.
    readyToSend_ = true;
    completePending_ = true;
}

// Merges requests until the next send. While a complete one is pending, a later request cannot
// narrow it: after a complete request, one for pattern 2 leaves requestedPattern_ at -1. Otherwise
// the newest request replaces the older one. Nothing is fetched here.
void CSwcStitchSnapShot::requestSnapShot(int32_t pattern, int32_t segment, int32_t action) {
    if (!itsISewingController_->isSnapShotEnabled()) return;
    if (pattern < 0) completeRequested_ = true;
    if (requestPending_ && completePending_) {
        requestedPattern_ = -1;
        return;
    }
    requestedPattern_ = pattern;
    requestedSegment_ = segment;
    requestedAction_ = action;
    // completeRequested_ survives until a publication, so a request made after a complete one that
    // was never sent counts as complete too.
    if (completeRequested_) completePending_ = true;
    requestPending_ = true;
}

// Tries first to stretch the given pattern inside the snapshot already held. If that changes
// something, the result is published without asking the processor, and a pending request waits for
// the next call. Otherwise the pending request is fetched, and publication depends on
// readyToSend_.
bool CSwcStitchSnapShot::sendSnapShot(int32_t pattern, double stretchFactor) {
    bool modified = false;
    std::string text;
    if (pattern < 0) {
        stitchSnapShot_.setStretchFactor(1.0);
    } else if (stitchSnapShot_.stretchPattern(pattern, stretchFactor)) {
        modified = true;
        text = "modified snapshot without USP-Command-Generator";
    }
    if (requestPending_ && !modified) {
        // The two flags are cleared after the fetch because releaseSnapShot can set
        // completePending_ through forceResetSnapShot. They are cleared on failure too, so a
        // failed request is not repeated by itself.
        releaseSnapShot(requestedPattern_, requestedSegment_, requestedAction_);
        completePending_ = false;
        requestPending_ = false;
    }
    if (!readyToSend_ && !modified) return false;

    ++publicationCount_;
    if (auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_OUT); BTI::ITypedWriter* w = writer.get()) {
        *w << "snapshot  " << text << "  =====>   myStitchSnapShot.myLastStretchFactor = " << stretchFactor;
    }
    // Complete or delta follows from the last recorded request, not from the pattern argument of
    // this call.
    const bool complete = requestedPattern_ < 0;
    // Must run after the counter is raised, because it prints the publication number, and before
    // completeRequested_ is cleared below, because it reads that flag.
    traceTable();
    snapShotSendOnBus(stitchSnapShot_, complete);
    trace(TCSI::TL_INFO, TCSI::TC_OUT,
          complete ? " ====> sent snapshot as complete one " : " ====> sent snapshot as delta ");
    readyToSend_ = false;
    completeRequested_ = false;
    return true;
}

// Fetches into stitchSnapShot_ in place, then derives the sizes from the new stitches. The return
// value tells that the fetch was carried out; whether there is something to publish is held in
// readyToSend_.
bool CSwcStitchSnapShot::releaseSnapShot(int32_t pattern, int32_t segment, int32_t action) {
    CSwcConfiguration* configuration = itsISewingController_->getItsCSwcConfiguration();
    // Switched off by configuration, the old snapshot and its flags stay untouched, unlike the
    // case below, where no combination is loaded and the snapshot is emptied for publication.
    if (configuration == nullptr || !configuration->getWantGetSnapShot()) {
        trace(TCSI::TL_WARNING, TCSI::TC_MASTER,
              " ======> the SnapShot is switched off due to ---> MyWantGetSnapShot() == false !!!  "
              "CSwcStitchSnapShot::releaseSnapShot(aPatternIdx = " +
                  std::to_string(pattern) + " , aSegmentIdx = " + std::to_string(segment) +
                  " , aActionIdx = " + std::to_string(action) + " ) ");
        return false;
    }
    USPI::IUniversalSewingProcessor* usp = itsISewingController_->getItsIUniversalSewingProcessor();
    if (usp == nullptr || usp->isCombinationEmpty() || !usp->isCombinationLoaded()) {
        forceResetSnapShot();
        return false;
    }

    std::vector<double> ranges;
    const MMU::CRcPtrConst<PARI::CParameter> range =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kSnapShotAllowedNeedleBarRange);
    if (snapShotHasValue(range)) {
        const PARI::CVariant* value = range->getValue(PARI::CParameter::TEMP, true);
        if (value->isDoubleVector()) ranges = value->getDoubleVector();
    }
    bool inRange = true;
    const double maxDiffX = 0.0;
    const double maxDiffY = 0.0;
    // An empty range list is passed as a null pointer, so the processor can tell "no ranges" from
    // a list. inRange starts as true and holds that value unless the processor changes it.
    readyToSend_ = usp->getVisualStitchSnapshot(pattern, segment, &stitchSnapShot_, ranges.empty() ? nullptr : &ranges,
                                                &inRange, 0, 0);
    itsISewingController_->setNeedleBarClutchEngaged(stitchSnapShot_.exceedsLimits());

    double patternWidth = 0.0;
    double patternLength = 0.0;
    // The current pattern is found by its key, not by its position in the snapshot. Without a
    // match, width and length stay 0 and are still written out as 0.
    const int32_t current = CSwcHelper::getCurrentPatternIndex();
    auto patterns = stitchSnapShot_.getPatternIterator();
    MMU::CRcPtr<MSBI::CSewPatternStitches> record;
    while (stitchSnapShot_.getNextPattern(patterns, record)) {
        if (record->getKey() != current) continue;
        int32_t width = 0;
        int32_t height = 0;
        record->getExtent(width, height);
        // The snapshot counts in whole thousandths: an extent of 9000 becomes 9.0.
        patternWidth = width / 1000.0;
        patternLength = height / 1000.0;
        break;
    }
    int32_t x = 0;
    int32_t y = 0;
    // Stitches hold relative moves, so absolute positions come from adding them up from the start
    // position. With a start at 0 and moves of +3000, -5000 and +1000, x runs through 3000, -2000
    // and -1000; the limits are -2000 and 3000, and the width is 5.0. A snapshot without stitches
    // gives size 0, because the limits begin at the start position.
    stitchSnapShot_.getStartPosition(x, y);
    int32_t minX = x;
    int32_t maxX = x;
    int32_t minY = y;
    int32_t maxY = y;
    // A fresh iterator is needed, since the search above may have stopped in the middle of the
    // list.
    patterns = stitchSnapShot_.getPatternIterator();
    while (stitchSnapShot_.getNextPattern(patterns, record)) {
        auto segments = record->getSegmentIterator();
        MMU::CRcPtr<MSBI::CSewSegmentStitches> segmentRecord;
        while (record->getNextSegment(segments, segmentRecord)) {
            auto stitches = segmentRecord->getStitchIterator();
            while (const MSBI::CSewStitch* stitch = segmentRecord->getNextStitch(stitches)) {
                x += stitch->getRelX();
                y += stitch->getRelY();
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    double combinationWidth = (maxX - minX) / 1000.0;
    double combinationLength = (maxY - minY) / 1000.0;
    // Must come before the table below, which takes its copy of patternLength when it is built.
    if (!itsISewingController_->isMultiPatternMoveActive() && itsISewingController_->isLengthControlModeActive())
        patternLength = 0.0;

    const struct {
        int32_t id;
        double value;
    } sizes[] = {{kSnapShotPatternOverallLength, snapShotRoundToStep(patternLength)},
                 {kSnapShotPatternOverallWidth, snapShotRoundToStep(patternWidth)},
                 {kSnapShotCombinationOverallLength, snapShotRoundToStep(combinationLength)},
                 {kSnapShotCombinationOverallWidth, snapShotRoundToStep(combinationWidth)}};
    for (const auto& size : sizes) {
        auto* parameter =
            new PARI::CParameter(static_cast<uint16_t>(size.id), new PARI::CVariant(static_cast<float>(size.value)));
        usp->setControlLinkValue(MMU::CRcPtr<PARI::CParameter>(parameter), nullptr, true, true, false, false);
    }
    itsISewingController_->setConditionItemState(inRange);
    // The controller takes one offset: the larger of the two.
    itsISewingController_->notifyMultiPatternOffset(std::fabs(maxDiffX) >= std::fabs(maxDiffY) ? maxDiffX : maxDiffY);
    return true;
}

// Returns a pointer to the member, not a copy: the caller must not delete it, and the next fetch
// or clear changes what it shows. The fetch also sets readyToSend_ and writes the size parameters,
// so a later sendSnapShot can publish this snapshot.
MSBI::CSewCombinationStitches* CSwcStitchSnapShot::getSnapShotInMachineRange(bool widen) {
    const int32_t pattern =
        itsISewingController_->isMultiPatternMoveActive() ? -1 : CSwcHelper::getCurrentPatternIndex();
    double width = kSnapShotDefaultMachineWidth;
    double lower = 0.0;
    double upper = 0.0;
    // Only the total width is kept and then laid symmetrically around zero: limits of -3 and 5
    // give a width of 8 and a range from -4 to 4.
    if (CSwcHelper::getMachineRangeX(lower, upper)) width = std::fabs(lower) + std::fabs(upper);
    USPI::IUniversalSewingProcessor* usp = itsISewingController_->getItsIUniversalSewingProcessor();
    auto* wideRange = new PARI::CParameter(kSnapShotRestrictedRangeX, new PARI::CVariant(0.0f),
                                           new PARI::CVariant(static_cast<float>(-width / 2.0)),
                                           new PARI::CVariant(static_cast<float>(width / 2.0)));
    const MMU::CRcPtr<PARI::CParameter> wide(wideRange);
    MMU::CRcPtr<PARI::CParameter> old;
    // The present range has to be read before the wide one is set, as it is put back after the
    // fetch.
    if (usp != nullptr) old = usp->getControlInputParameter(kSnapShotRestrictedRangeX, -1, -1, -1);
    // Uses the processor without testing it, so both calls below check for null first. A refused
    // range is only traced, and the fetch goes ahead.
    auto setRange = [usp](const MMU::CRcPtr<PARI::CParameter>& range) {
        if (range.isNull() || usp->setControlInputValue(range, nullptr, true, true, false)) return;
        trace(TCSI::TL_WARNING,
              std::string("setControlLinkRange( ") + range->getName() + " )  FAILED  ControlLink returns false");
    };
    if (widen && usp != nullptr) setRange(wide);
    const bool ok = releaseSnapShot(pattern, -1, -1);
    // Runs whether or not the fetch succeeded, so a failure does not skip the restore.
    if (widen && usp != nullptr) setRange(old);
    return ok ? &stitchSnapShot_ : nullptr;
}

// Maps a position within one run of a repeated segment to a position in the fetched segment. The
// loop count and offset carry over between calls: each wrap raises the count, and the offset moves
// the following actions on by the runs already passed. The three indices are changed in place.
bool CSwcStitchSnapShot::restateElementIndices(int32_t& pattern, int32_t& segment, int32_t& action, bool keepLoop) {
    // Captures by reference, so each trace shows the indices as they stand at that moment.
    const auto indices = [&]() {
        return std::to_string(pattern) + " , " + std::to_string(segment) + " , " + std::to_string(action);
    };
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
              "SEW_ELEMENT_POINTER_INDEX  snapshot   ---> mySnapshotSegmentLoopCount = " +
                  std::to_string(segmentLoopCount_) +
                  "  methoden start........CSwcStitchSnapShot::restateElementIndices( " + indices());
    }
    USPI::IUniversalSewingProcessor* usp = itsISewingController_->getItsIUniversalSewingProcessor();
    int32_t patterns = 0;
    int32_t segments = 0;
    int32_t actions = 0;
    const auto counts = [&]() {
        // Zeroed before each query, so that a missing processor yields counts of 0 instead of old
        // values.
        patterns = segments = actions = 0;
        if (usp != nullptr) usp->getSecuringData(patterns, segments, actions);
    };
    counts();
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "SEW_ELEMENT_POINTER_INDEX  snapshot   ---> patternCount = " + std::to_string(patterns) +
                                 "  segmentCount = " + std::to_string(segments) +
                                 "  actionCount = " + std::to_string(actions));
    }
    const auto controlInput = [usp](int32_t id, int32_t p) {
        // A missing processor gives a null parameter, which snapShotHasValue treats as no value.
        return usp != nullptr ? usp->getControlInputParameter(id, p, -1, -1) : MMU::CRcPtr<PARI::CParameter>();
    };
    const MMU::CRcPtr<PARI::CParameter> mirror = controlInput(kSnapShotPatternMirrorVertical, -1);
    // The segment order counts as reversed only with the mirror switched on, no sibling index
    // present and more than one segment.
    const bool reversed = snapShotHasValue(mirror) && mirror->getValue(PARI::CParameter::TEMP, true)->asBool() &&
                          !snapShotHasValue(controlInput(kSnapShotPatternSiblingIndex, -1)) && segments > 1;
    // The loop state belongs to one segment of one pattern. A negative index, another pattern or
    // segment, or a caller that does not want to keep the loop starts it again from zero.
    if (pattern < 0 || segment < 0 || action < 0 || pattern != lastPattern_ || segment != lastSegment_ || !keepLoop) {
        if (trace.isEnabled(TCSI::TL_INFO)) {
            trace(TCSI::TL_INFO, TCSI::TC_MANUAL,
                  "SEW_ELEMENT_POINTER_INDEX  snapshot  stand mySnapshotSegmentLoopCount = " +
                      std::to_string(segmentLoopCount_) +
                      "  wird hier genullt.....CSwcStitchSnapShot::restateElementIndices( " + indices());
        }
        setSegmentLoopCount(0);
        setSegmentLoopOffset(0);
    }
    counts();
    if (snapShotHasValue(controlInput(kSnapShotPatternSiblingIndex, pattern))) segment = 0;

    bool wrapped = false;
    // A negative action is handed back unchanged, and the result is then false.
    if (action >= 0) {
        // A snapshot that does not cover the whole combination is searched at position 0, whatever
        // the pattern's index in the combination.
        const int32_t lookup = stitchSnapShot_.isWholeCombination() ? pattern : 0;
        // With 3 segments, segment 0 becomes 2 and segment 2 becomes 0.
        if (reversed) segment = segments - 1 - segment;
        const int32_t value = segmentValue(lookup, segment);
        // A value of 12 gives a limit of 9; values below 3, including the 0 returned for an
        // unknown segment, give 0.
        const int32_t limit = value >= 3 ? value - 3 : 0;
        if (trace.isEnabled(TCSI::TL_INFO)) {
            trace(TCSI::TL_INFO, "SEW_ELEMENT_POINTER_INDEX  snapshot   maxSnapshotIdx = " + std::to_string(limit));
        }
        int32_t d = 0;
        const auto loopStep = [&]() {
            action += segmentLoopOffset_;
            if (action > 0) --action;
        };
        if (action > 0) {
            d = actions - 2;
            // Tested on the incoming action, before loopStep shifts it. With a limit of 9 and 6
            // actions, d is 4: action 4 becomes 3 and wraps, which sets the count to 1 and the
            // offset to 5. In the next run action 0 gives 4 and action 1 gives 5, so the position
            // continues without a jump.
            wrapped = action >= d && limit > d;
            if (segmentLoopCount_ > 0 && action == 1 && d == 0) {
                if (limit <= 0) {
                    action = 0;
                    setSegmentLoopOffset(0);
                } else {
                    loopStep();
                }
            } else {
                loopStep();
            }
        } else if (!itsISewingController_->isMultiPatternMoveActive()) {
            counts();
            const int32_t e = actions - 2;
            // If the limit fits into a single run, no offset is needed and it is dropped. With at
            // most one segment the action then goes to the end of the run.
            if (limit <= e) {
                if (segments <= 1) action = e;
                setSegmentLoopOffset(0);
            } else {
                loopStep();
                // With two actions or fewer, the wrap may have to be noticed at action 0, here
                // after the shift. d is still 0 in this branch, so each wrap adds one to the
                // offset.
                if (actions <= 2) wrapped = action >= actions - 2 && limit > actions - 2;
            }
        }
        if (wrapped) {
            // The count must be raised first, because the offset is calculated from the new count.
            setSegmentLoopCount(segmentLoopCount_ + 1);
            setSegmentLoopOffset(segmentLoopCount_ * (d + 1));
        }
        // Keeps the result between 0 and limit + 1, even when the offset has grown past the end of
        // the segment.
        action = std::max(std::min(action, limit + 1), 0);
    }
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_MASTER,
              "SEW_ELEMENT_POINTER_INDEX  snapshot   <--- mySnapshotSegmentLoopCount = " +
                  std::to_string(segmentLoopCount_) +
                  "  methoden ende.........CSwcStitchSnapShot::restateElementIndices( " + indices() + " )");
    }
    lastPattern_ = pattern;
    lastSegment_ = segment;
    lastAction_ = action;
    return wrapped;
}

// Both arguments are positions counted while iterating, not the keys of the records. Negative or
// too large positions give 0, which the caller turns into a limit of 0.
int32_t CSwcStitchSnapShot::segmentValue(int32_t pattern, int32_t segment) const {
    if (pattern < 0 || segment < 0) return 0;
    auto patterns = stitchSnapShot_.getPatternIterator();
    MMU::CRcPtr<MSBI::CSewPatternStitches> record;
    for (int32_t p = 0; stitchSnapShot_.getNextPattern(patterns, record); ++p) {
        if (p != pattern) continue;
        auto segments = record->getSegmentIterator();
        MMU::CRcPtr<MSBI::CSewSegmentStitches> segmentRecord;
        for (int32_t s = 0; record->getNextSegment(segments, segmentRecord); ++s) {
            if (s == segment) return segmentRecord->getValue();
        }
        return 0;
    }
    return 0;
}

void CSwcStitchSnapShot::setSegmentLoopCount(int32_t count) {
    // Traced before the assignment so that the old and the new count appear together.
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_MANUAL,
              "SEW_ELEMENT_POINTER_INDEX  snapshot  setMySnapshotSegmentLoopCount = " +
                  std::to_string(segmentLoopCount_) +
                  "  wird hier  p_mySnapshotSegmentLoopCount = " + std::to_string(count) + " )");
    }
    segmentLoopCount_ = count;
}

void CSwcStitchSnapShot::setSegmentLoopOffset(int32_t offset) {
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_MANUAL,
              "SEW_ELEMENT_POINTER_INDEX  snapshot  stand mySnapshotSegmentLoopOffset = " +
                  std::to_string(segmentLoopOffset_) +
                  "  wird hier  p_mySnapshotSegmentLoopOffset = " + std::to_string(offset) + " )");
    }
    segmentLoopOffset_ = offset;
}

void CSwcStitchSnapShot::traceTable() {
    // Leaves before any text is built, so the table costs next to nothing when info tracing is
    // off.
    if (!trace.isEnabled(TCSI::TL_INFO)) return;
    const std::string equals = "snapshot " + std::string(104, '=');
    CStitchManager* manager = itsISewingController_->getItsCStitchManager();
    std::string title;
    if (manager == nullptr || !manager->getCombinationTitle(title) || title.empty()) title = "undefined";
    const int32_t objectId = manager != nullptr ? manager->getPatternCount() : 0;
    snapShotLine(TCSI::TC_OUT, equals);
    snapShotLine(TCSI::TC_OUT, "snapshot  Snapshot-Nr:" + std::to_string(publicationCount_) +
                                   "  ObjId: " + std::to_string(objectId) + "      Title: " + title);
    snapShotLine(TCSI::TC_OUT, equals);
    snapShotLine(TCSI::TC_OUT,
                 "snapshot  RptCnt | " + std::string(kSnapShotNameWidth, ' ') +
                     " | PIdx | SIdx | AIdx | accum x |  rel x  |   rel y |   xBal. |  yBal.  | inRangeX |");
    snapShotLine(TCSI::TC_OUT, snapShotRule());
    const std::string closing = snapShotRule() + " " + kSnapShotInRange + " |";

    SnapShotRow row;
    stitchSnapShot_.getStartPosition(row.relX, row.relY);
    // The current index is asked for only when a processor exists; otherwise -1 stands for none.
    const int32_t current = CSwcHelper::getUsp() != nullptr ? CSwcHelper::getCurrentPatternIndex() : -1;
    row.name = snapShotPaddedName("C: " + stitchSnapShot_.getName());
    row.pattern = !completeRequested_ && current >= 0 ? current - 1 : -1;
    snapShotLine(TCSI::TC_OUT, snapShotRowText(row));
    row.pattern = -1;

    // Runs on across all segments and patterns without a reset, so the column shows the x position
    // relative to the start of the combination.
    int32_t accumX = 0;
    auto patterns = stitchSnapShot_.getPatternIterator();
    MMU::CRcPtr<MSBI::CSewPatternStitches> record;
    while (stitchSnapShot_.getNextPattern(patterns, record)) {
        row.repeat = 1;
        row.name = snapShotPaddedName("P: " + record->getName());
        row.pattern = record->getKey();
        row.accumX = accumX;
        row.xBalance = row.yBalance = 0;
        row.inRange = kSnapShotInRange;
        snapShotLine(TCSI::TC_OUT, snapShotRowText(row));
        auto segments = record->getSegmentIterator();
        MMU::CRcPtr<MSBI::CSewSegmentStitches> segmentRecord;
        while (record->getNextSegment(segments, segmentRecord)) {
            // On a segment row the first column shows the repeat value; the stitch rows set it
            // back to 1.
            row.repeat = segmentRecord->getValue();
            row.name = snapShotPaddedName("S: " + segmentRecord->getName());
            row.segment = segmentRecord->getKey();
            row.xBalance = row.yBalance = 0;
            row.inRange = kSnapShotInRange;
            snapShotLine(TCSI::TC_OUT, snapShotRowText(row));
            const int32_t count = segmentRecord->getStitchCount();
            auto stitches = segmentRecord->getStitchIterator();
            // Starts at -1 because the loop increments before use, which gives the first stitch
            // index 0.
            row.action = -1;
            while (const MSBI::CSewStitch* stitch = segmentRecord->getNextStitch(stitches)) {
                ++row.action;
                int32_t category = TCSI::TC_OUT;
                const char* kind = "...Action";
                // Skips are named by position: with 5 stitches, index 0 is the start, 4 the stop
                // and anything between a jump. A single stitch counts as a start, since that test
                // comes first. Each kind has its own trace category.
                if (stitch->isSkip()) {
                    if (row.action == 0) {
                        kind = "StartSkip";
                        category = TCSI::TC_PROCESSING;
                    } else if (row.action == count - 1) {
                        kind = ".StopSkip";
                        category = TCSI::TC_SLAVE;
                    } else {
                        kind = ".JumpSkip";
                        category = TCSI::TC_MASTER;
                    }
                }
                accumX += stitch->getRelX();
                row.repeat = 1;
                row.name = snapShotRightAligned(kind);
                row.accumX = accumX;
                row.relX = stitch->getRelX();
                row.relY = stitch->getRelY();
                row.xBalance = static_cast<int32_t>(stitch->getXBalance());
                row.yBalance = static_cast<int32_t>(stitch->getYBalance());
                row.inRange = stitch->isInRangeX() ? kSnapShotInRange : kSnapShotOutOfRange;
                snapShotLine(category, snapShotRowText(row));
            }
            snapShotLine(TCSI::TC_OUT, closing);
            // Back to -1, so that the next segment or pattern row does not show the last stitch's
            // index.
            row.action = -1;
        }
        snapShotLine(TCSI::TC_OUT, closing);
        row.segment = -1;
    }
    snapShotLine(TCSI::TC_OUT, closing);
}

}  // namespace SWC
