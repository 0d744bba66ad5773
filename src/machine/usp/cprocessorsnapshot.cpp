/*
 * Turns a processed combination into stitch records by walking it with an iterator of its own and
 * drawing it segment by segment. Origin commands open the pattern and segment records and set
 * scale, angle and offsets for the commands after them; the other commands are adjusted and
 * collected until a stop skip. Then buildSegmentStitches replays the collected list once per
 * repeat, with prepareSnapshotCommand joining the passes, and adds relative steps in µm to the
 * segment record. Snapshot mode is on during the walk, with notifications off. The start-skip step
 * of the first segment is kept in statics, because the last segment's closing stitch needs it in a
 * later call.
 */
#include "usp/cprocessor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "fatal/assertionfailed.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "usp/processorvalues.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

// The visual stitch snapshot: the combination's stitches walked as the machine sews them, for the
// screen's stitch picture.
namespace USP {

bool CProcessor::isSnapshotMode() {
    MMU::CRcPtr<PARI::CParameter> mode = getStateOutputParameter(SEW_SNAPSHOT_MODE);
    return processorHasValue(mode) && mode->getValue(PARI::CParameter::TEMP, true)->asBool();
}

// Without the state output only the notifications are switched off. They stay off until
// leaveSnapshotMode, so each call needs its counterpart on every way out.
void CProcessor::enterSnapshotMode() {
    if (MMU::CRcPtr<PARI::CParameter> mode = getStateOutputParameter(SEW_SNAPSHOT_MODE); !mode.isNull()) {
        mode->setTempBool(true);
    }
    myNotificationsEnabled = false;
}

// Notifications are on after this call whatever they were before enterSnapshotMode; no earlier
// setting is kept.
void CProcessor::leaveSnapshotMode() {
    if (MMU::CRcPtr<PARI::CParameter> mode = getStateOutputParameter(SEW_SNAPSHOT_MODE); !mode.isNull()) {
        mode->setTempBool(false);
    }
    myNotificationsEnabled = true;
}

// An action of a segment with selective balance takes a balance only when it
// asks for it itself.
void CProcessor::applyBalance(AElement* element, const RcCommandPtr& command) {
    if (element == nullptr || command.isNull()) return;
    // True only for an action that lacks the own property while it or one of its owners carries
    // the selective one. Segments and patterns are never skipped, and neither is an action with no
    // selective property above it. X and Y are decided separately, so one command can take its X
    // balance and not its Y balance.
    auto skipped = [element](int32_t selective, int32_t own) {
        if (element->getType() != AElement::ACTION || element->hasProperty(own)) return false;
        for (AElement* e = element; e != nullptr; e = e->getOwner()) {
            if (e->hasProperty(selective)) return true;
        }
        return false;
    };
    AElement::COperandPtr x = element->findControlInput(SEW_BALANCE_X);
    if (!x.isNull() && processorHasValue(x->getParameter()) &&
        !skipped(SEW_SEGMENT_HAS_SELECTIVE_BALANCE_X, SEW_ACTION_HAS_TO_BE_X_BALANCED)) {
        command->setMyBalanceX(static_cast<float>(processorValue(x->getParameter())));
    }
    AElement::COperandPtr y = element->findControlInput(SEW_BALANCE_Y);
    if (!y.isNull() && processorHasValue(y->getParameter()) &&
        !skipped(SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, SEW_ACTION_HAS_TO_BE_Y_BALANCED)) {
        command->setMyBalanceY(static_cast<float>(processorValue(y->getParameter())));
    }
}

// Both refusals, no combination and not processed, come before the clearing, so the caller's
// snapshot keeps its old content then. In the loop an origin command only updates the local state
// and is never drawn; that state holds for the commands that follow it. The order of the steps on
// a stitch command matters: scale, limit check, rotation, then offset or balance.
bool CProcessor::getVisualStitchSnapshot(int32_t aPatternIndex, int32_t aSegmentIndex,
                                         MSBI::CSewCombinationStitches& snapshot,
                                         const MMU::CRcPtr<PARI::CParameter>& allowedRanges, bool* inRange, int32_t,
                                         int32_t) {
    if (myCombination.isNull()) {
        trace(TCSI::TL_WARNING, "USP::CProcessor::getVisualStitchSnapshot()   myCombination.isNull()");
        return false;
    }
    ++mySnapshotRunCount;
    {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "snapshot  runCount = " << mySnapshotRunCount
               << "   CProcessor::getVisualStitchSnapshot( aPatternIndex = " << aPatternIndex
               << "  aSegmentIndex = " << aSegmentIndex;
        }
    }
    if (!myProcessed) {
        reportError(26, "CProcessor::getVisualStitchSnapshot()");
        return false;
    }

    const bool wholeCombination = aPatternIndex < 0;
    // One less than asked for, because each pattern origin counts up before the number is used:
    // for index 2 it starts at 1 and the first origin makes it 2. For -1 it stays -1 and the first
    // origin makes it 0.
    int32_t patternNumber = aPatternIndex >= 0 ? aPatternIndex - 1 : aPatternIndex;
    int32_t segmentNumber = aSegmentIndex;
    double patternAngle = 0.0;
    double ffxLow = -1.08;
    double ffxHigh = 1.08;
    double yLow = -6.0;
    double yHigh = 6.0;
    double elongation = 1.0;
    double dynamicFeed = 1.0;
    bool connecting = false;
    bool sidewayMotion = false;
    bool sidewayAdded = false;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double balanceOffsetX = 0.0;
    double balanceOffsetY = 0.0;
    int32_t skipCount = -1;
    int32_t sibling = -1;
    int32_t savedRepeatCount = 0;
    double segmentLength = 0.0;
    MSBI::CSewPatternStitches* patternRecord = nullptr;
    MSBI::CSewSegmentStitches* segmentRecord = nullptr;
    CCommandCreator::CCommandList segmentCommands;
    bool reached = false;

    const auto combinationAngle =
        static_cast<float>(processorValue(getControlInputParameter(SEW_COMBINATION_ORIENTATION_ANGLE)));
    snapshot.clear();
    mySnapshot->clear();

    double sewingLow = 0.0;
    double sewingHigh = 0.0;
    getSewingRangeX(sewingLow, sewingHigh);
    CCommandCreator creator(isCombinationMode());
    creator.setCreationMode(CCommandCreator::CreationMode::Listing);
    // The walk has its own iterator and a creator in listing mode; myCommandIterator is not the
    // one being rewound or advanced here.
    CCommandIterator iterator(this, CElementPointer(myCombination.get(), false), creator);
    iterator.rewind(aPatternIndex, aSegmentIndex, -1, sewingLow, sewingHigh);

    // There must be no return between here and leaveSnapshotMode at the end, or the processor
    // would stay in snapshot mode with its notifications off. The loop is therefore left by break
    // only.
    enterSnapshotMode();
    mySnapshotCommands.clear();
    std::vector<double> ranges;
    if (!allowedRanges.isNull() && processorHasValue(allowedRanges)) {
        const PARI::CVariant* value = allowedRanges->getValue(PARI::CParameter::TEMP, true);
        if (value->isDoubleVector()) ranges = value->getDoubleVector();
    }
    // Without ranges the answer is false and the and-ing further down keeps it so. With ranges the
    // caller's own starting value takes part, so *inRange has to be true before the call for a
    // true answer to be possible.
    if (ranges.empty() && inRange != nullptr) *inRange = false;
    const std::vector<double>* rangeVector = ranges.empty() ? nullptr : &ranges;
    processorLimits(getProcessorControlInputParameter(SEW_MACHINE_RANGE_FFX), ffxLow, ffxHigh);
    processorLimits(getProcessorControlInputParameter(SEW_MACHINE_RANGE_Y), yLow, yHigh);
    snapshot.setExceedsLimits(false);
    std::string title;
    myCombination->getTitle(title);
    if (title.empty()) title = "undefined";
    snapshot.setName(title);
    mySnapshot->setName(title);

    for (;;) {
        RcCommandPtr command = iterator.getNextCommand(true, false);
        if (command.isNull()) break;
        // True on the last action of what was asked for: the pattern, the segment or the whole
        // combination. One action can give several commands, so the walk does not stop at the
        // first hit: it goes on while this stays true and breaks at the first command after it,
        // which is not drawn.
        const bool atEnd =
            (aPatternIndex >= 0 && iterator.isLastSegment(true) && iterator.isLastAction(false, false)) ||
            (aSegmentIndex >= 0 && iterator.isLastAction(false, false)) ||
            (aPatternIndex == -1 && iterator.isLastPattern() && iterator.isLastSegment(true) &&
             iterator.isLastAction(false, false));
        if (atEnd) {
            reached = true;
        } else if (reached) {
            break;
        }
        // Both factors come from the origins passed before this command: the pattern origin sets
        // elongation, the segment origin dynamicFeed. A feed of 2.0 with an elongation of 1.25 and
        // a dynamicFeed of 1.0 becomes 2.5.
        command->setMyFFY(command->getMyFFY() * elongation * dynamicFeed);
        const CElementPointer& position = iterator.getElementPointer();

        if (command->getMyType() == ePatternOrigin) {
            AElement* pattern = position.getElement();
            sidewayMotion = false;
            sidewayAdded = false;
            segmentNumber = -1;
            ++patternNumber;
            PARI::CRwParamSet parameters;
            connecting = false;
            MMU::CRcPtr<PARI::CParameter> elongationFactor =
                getControlInputParameter(SEW_ELONGATION_SIZE_FACTOR, patternNumber, -1, -1);
            if (processorHasValue(elongationFactor)) {
                const double e = processorValue(elongationFactor);
                // Only what the local scale does not yet contain is applied: a factor of 1.5 over
                // a local scale of 1.2 gives 1.25. Equal values leave elongation alone, and the
                // test for s > 0 keeps the division defined.
                const double s = pattern->getLocalScaleY();
                if (s > 0.0 && std::fabs(e - s) >= 1e-13) elongation = e / s;
            }
            MMU::CRcPtr<PARI::CParameter> type = pattern->getProperty(SEW_PATTERN_TYPE);
            processorCopyInto(parameters, type);
            if (processorHasValue(type) && type->getValue(PARI::CParameter::TEMP, true)->asLong() == 44) {
                // A connecting stitch leads to the next pattern that is not itself one.
                const int32_t count = myCombination->getChildCount();
                // The search starts behind the current pattern and wraps round: from pattern 2 of
                // 3 it looks at 0, 1 and then 2 itself. If every candidate has one of the types
                // passed over below, connecting stays false and the pattern is drawn like an
                // ordinary one.
                for (int32_t n = 1; n <= count; ++n) {
                    const int32_t index = (position.getPatternNumber() + n) % count;
                    AElement* next = myCombination->getChild(index);
                    MMU::CRcPtr<PARI::CParameter> nextType = next->getProperty(SEW_PATTERN_TYPE);
                    const int32_t t =
                        processorHasValue(nextType) ? nextType->getValue(PARI::CParameter::TEMP, true)->asLong() : -1;
                    if (t == 31 || t == 32 || t == 35) continue;
                    connecting = true;
                    // An offset without a value counts as 0. The offsets are in µm; they are
                    // divided by 1000 where they become feeds.
                    auto longOf = [&](int32_t id) {
                        MMU::CRcPtr<PARI::CParameter> p = getControlInputParameter(id, index, -1, -1);
                        return processorHasValue(p)
                                   ? static_cast<double>(p->getValue(PARI::CParameter::TEMP, true)->asLong())
                                   : 0.0;
                    };
                    offsetX = longOf(SEW_CHANGE_PATTERN_OFFSET_X);
                    balanceOffsetX = longOf(SEW_CHANGE_PATTERN_OFFSET_BALANCE_X);
                    offsetY = longOf(SEW_CHANGE_PATTERN_OFFSET_Y);
                    balanceOffsetY = longOf(SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y);
                    const double a = combinationAngle * std::numbers::pi / 180.0;
                    // The new x is held in rx until y is done, because y needs the unturned x. At
                    // 90 degrees the offset (1000, 0) becomes (0, 1000).
                    auto rotate = [a](double& x, double& y) {
                        const double rx = x * std::cos(a) - y * std::sin(a);
                        y = x * std::sin(a) + y * std::cos(a);
                        x = rx;
                    };
                    rotate(offsetX, offsetY);
                    rotate(balanceOffsetX, balanceOffsetY);
                    break;
                }
            }
            MMU::CRcPtr<PARI::CParameter> sideway = pattern->getProperty(SEW_PATTERN_HAS_SIDEWAY_MOTION);
            if (processorHasValue(sideway) && sideway->getValue(PARI::CParameter::TEMP, true)->asBool() &&
                !connecting) {
                processorCopyInto(parameters, sideway);
                sidewayAdded = true;
            }
            if (MMU::CRcPtr<PARI::CParameter> skip =
                    getControlInputParameter(SEW_SKIP_STITCHES_COUNT, patternNumber, -1, -1);
                processorHasValue(skip)) {
                skipCount = static_cast<int32_t>(processorValue(skip));
            }
            MMU::CRcPtr<PARI::CParameter> stateType = getStateOutputParameter(SEW_PATTERN_TYPE, patternNumber, -1, -1);
            const bool connectingByState =
                processorHasValue(stateType) && stateType->getValue(PARI::CParameter::TEMP, true)->asLong() == 44;
            MMU::CRcPtr<PARI::CParameter> ownAngle =
                getControlInputParameter(SEW_PATTERN_ORIENTATION_ANGLE, patternNumber, -1, -1);
            double ownAngleValue = 0.0;
            if (!ownAngle.isNull()) {
                // For a connecting pattern the angle is read from DEFAULT, so a TEMP angle has no
                // influence on it. The segment origin makes the same choice for patternAngle.
                const int32_t layer = connectingByState ? PARI::CParameter::DEFAULT : PARI::CParameter::TEMP;
                if (!ownAngle->isValueNull(layer, true)) ownAngleValue = ownAngle->getValue(layer, true)->asDouble();
            }
            // A turned combination, a turned pattern or a distorted one counts as sideway motion;
            // 0.0001 absorbs rounding noise. Besides the entry in the record, this reaches the
            // batch as sideway and stops buildSegmentStitches from pulling the end of a segment
            // back to its starting X.
            sidewayMotion =
                std::fabs(processorValue(getControlInputParameter(SEW_COMBINATION_ORIENTATION_ANGLE, -1, -1, -1))) >
                    0.0001 ||
                std::fabs(ownAngleValue) > 0.0001 ||
                std::fabs(processorValue(getControlInputParameter(SEW_DISTORTION_X, patternNumber, -1, -1))) > 0.0001;
            if (sidewayMotion && !connectingByState) {
                parameters.addParameter(processorBoolParameter(SEW_PATTERN_HAS_SIDEWAY_MOTION, true));
            }
            MMU::CRcPtr<PARI::CParameter> penetration =
                getStateOutputParameter(SEW_PATTERN_SHOW_PENETRATION_POINT, patternNumber, -1, -1);
            if (processorHasValue(penetration)) {
                processorCopyInto(parameters, penetration);
            } else {
                parameters.addParameter(processorBoolParameter(SEW_PATTERN_SHOW_PENETRATION_POINT, false));
            }
            snapshot.setWholeCombination(wholeCombination);
            double unused = 0.0;
            std::string name;
            pattern->getTitle(name);
            patternRecord =
                snapshot.addPattern(static_cast<uint16_t>(position.getPatternNumber()),
                                    static_cast<uint16_t>(pattern->getRepeatCountSnapshot(unused)), &parameters, name);
            continue;
        }

        if (command->getMyType() == eSegmentOrigin) {
            AElement* segment = position.getElement();
            AElement* pattern = position.getPattern();
            ++segmentNumber;
            MMU::CRcPtr<PARI::CParameter> angle =
                getControlInputParameter(SEW_PATTERN_ORIENTATION_ANGLE, patternNumber, -1, -1);
            const int32_t layer = connecting ? PARI::CParameter::DEFAULT : PARI::CParameter::TEMP;
            patternAngle = !angle.isNull() && !angle->isValueNull(layer, true)
                               ? static_cast<float>(angle->getValue(layer, true)->asDouble())
                               : 0.0;
            segmentLength = 0.0;
            int32_t repeat = segment->getRepeatCountSnapshot(segmentLength);
            // With a dynamic feed range the feeds are scaled by the length of one repeat: a length
            // of 10 over 4 repeats gives 2.5. The tests on repeat and length avoid a division by
            // zero and a factor of 0. This has to come before repeat is set to 1 for a connecting
            // stitch.
            dynamicFeed = segment->hasProperty(SEW_DYNAMIC_FEED_RANGE) && repeat > 0 && segmentLength > 0.0
                              ? segmentLength / repeat
                              : 1.0;
            if (connecting) repeat = 1;
            command->setMyRepeatCount(repeat);
            if (patternRecord != nullptr) {
                savedRepeatCount = repeat;
                int32_t key = position.getSegmentNumber();
                const int32_t count = pattern != nullptr ? pattern->getChildCount() : 0;
                MMU::CRcPtr<PARI::CParameter> mirror =
                    getControlInputParameter(SEW_PATTERN_MIRROR_VERTICAL, patternNumber, -1, -1);
                const bool mirrored =
                    processorHasValue(mirror) && mirror->getValue(PARI::CParameter::TEMP, true)->asBool();
                // A mirrored pattern numbers its segments from the other end: of 4 segments, 0
                // becomes 3 and 3 becomes 0.
                if (mirrored) key = count - key - 1;
                std::string name;
                segment->getTitle(name);
                MMU::CRcPtr<PARI::CParameter> siblingIndex =
                    getControlInputParameter(SEW_PATTERN_SIBLING_INDEX, patternNumber, -1, -1);
                // Of several segments only the one chosen by the sibling index gets a record, and
                // that under key 0. For the others segmentRecord keeps its earlier value, so the
                // test on sibling further down is what keeps their stitches out of that record.
                if (processorHasValue(siblingIndex) && count > 1) {
                    sibling = static_cast<int32_t>(processorValue(siblingIndex));
                    if (mirrored) sibling = count - sibling - 1;
                    if (sibling == key) segmentRecord = patternRecord->addSegment(0, 1, name);
                } else {
                    segmentRecord = patternRecord->addSegment(static_cast<uint16_t>(key), 1, name);
                }
            }
            continue;
        }

        if (segmentRecord == nullptr || (sibling >= 0 && sibling != segmentNumber) || command->getMyFlagB()) continue;
        // The limits are compared with the scaled feeds before they are turned. Exceeding them
        // only sets the flag in the snapshot; the command is still drawn.
        if (command->getMyFFX() < ffxLow || command->getMyFFX() > ffxHigh || command->getMyFFY() < yLow ||
            command->getMyFFY() > yHigh) {
            snapshot.setExceedsLimits(true);
        }
        command->setMyOrientationAngle1(combinationAngle + patternAngle);
        CCommandIterator::rotateCommand(command);
        // The offsets were already turned by the combination angle at the pattern origin, so they
        // go in after rotateCommand; before it they would be turned twice. An offset of 2500 µm
        // becomes a feed of 2.5. The start skip keeps its own feed. The balance of a connecting
        // stitch travels in the batch, which is why applyBalance is left to the other branch.
        if (connecting) {
            if (command->getMyType() != eStartSkip) {
                command->setMyFFX(offsetX / 1000.0);
                command->setMyFFY(offsetY / 1000.0);
            }
        } else {
            applyBalance(position.getElement(), command);
        }
        mySnapshotCommands.push_back(command);
        segmentCommands.push_back(command);
        // A stop skip closes the segment and has it drawn at once, while the iterator still stands
        // on it and the locals the batch points to hold its values. Commands not followed by a
        // stop skip are never drawn.
        if (command->getMyType() == eStopSkip || command->getMyType() == eStopSkipMove) {
            CSegmentBatch batch;
            batch.balanceOffsetX = balanceOffsetX;
            batch.balanceOffsetY = balanceOffsetY;
            batch.segmentLength = segmentLength;
            batch.iterator = &iterator;
            batch.commands = &segmentCommands;
            batch.segment = segmentRecord;
            batch.firstSegment = iterator.isFirstSegment();
            batch.lastSegment = iterator.isLastSegment(false);
            batch.sideway = sidewayAdded || sidewayMotion;
            batch.connecting = connecting;
            batch.repeatCount = savedRepeatCount;
            batch.skipStitchesCount = skipCount;
            batch.ranges = rangeVector;
            const bool segmentInRange = buildSegmentStitches(batch);
            if (inRange != nullptr) *inRange = *inRange && segmentInRange;
            segmentCommands.clear();
            savedRepeatCount = 0;
        }
    }
    leaveSnapshotMode();
    return true;
}

// One drawn command is reused for every entry, and the joining of repeats relies on that. On every
// pass but the last the stop skip is copied into drawn but left out; the start skip of the next
// pass is then added onto it, and the two become one sewn stitch. The entries start, A, B, stop
// repeated twice thus give 7 stitches instead of 8, if no stitches are skipped.
bool CProcessor::prepareSnapshotCommand(const RcCommandPtr& drawn, const RcCommandPtr& entry, int32_t skipCount,
                                        int32_t counter, bool lastPass, bool& startSkipMet, bool& restart) {
    auto copy = [&] {
        drawn->setMyType(entry->getMyType());
        drawn->setMyAbsoluteX(entry->getMyAbsoluteX());
        drawn->setMyXDistanceToNextAbsX(entry->getMyXDistanceToNextAbsX());
        drawn->setMyFFY(entry->getMyFFY());
        drawn->setMyFFX(entry->getMyFFX());
    };
    bool leftOut = false;
    if (entry->getMyType() == eStartSkip) {
        if (startSkipMet) {
            drawn->incrementValues(entry);
            drawn->setMyType(eSew);
        } else {
            startSkipMet = true;
            copy();
        }
    } else if (entry->getMyType() == eStopSkip) {
        copy();
        if (!lastPass) {
            drawn->setMyType(eSew);
            leftOut = true;
        }
    } else {
        copy();
    }
    // copy does not carry the balance and a joined start skip does not pass through copy, so it is
    // taken from the entry here for every case.
    drawn->setMyBalanceX(entry->getMyBalanceX());
    drawn->setMyBalanceY(entry->getMyBalanceY());
    const bool stopSkip = drawn->getMyType() == eStopSkip;
    // handleSkipStitchesCount stands first so that it also runs for an entry that is left out
    // anyway; the other way round the short circuit would pass over it and its restart flag. A
    // left-out stop skip has become eSew by now and is reported as no stop.
    return handleSkipStitchesCount(skipCount, counter, drawn, restart, stopSkip) || leftOut;
}

// Iterator, commands and segment are required. The repeat count is used up in the batch itself, so
// a batch can be drawn only once. Positions are summed in µm in accumulatedX, and X steps are held
// within the plain range where clampSteps allows it.
bool CProcessor::buildSegmentStitches(CSegmentBatch& batch) {
    TQX_CHECK(batch.iterator != nullptr && batch.commands != nullptr && batch.segment != nullptr);
    bool inRange = true;
    double lo = -10000.0;
    double hi = 10000.0;
    getPlainRangeX(lo, hi);
    const int64_t loUm = static_cast<int64_t>(lo * 1000.0);
    const int64_t hiUm = static_cast<int64_t>(hi * 1000.0);
    RcCommandPtr drawn = CCommand::create(eSew, 0.0, 0.0, 0.0, lo, hi, 0.0);

    CCommandCreator& creator = batch.iterator->getCommandCreator();
    AElement* pattern = creator.getPattern();
    int32_t skipCount = 0;
    bool finalize = true;
    if (pattern != nullptr) {
        if (AElement::COperandPtr skip = pattern->getControlInput(SEW_SKIP_STITCHES_COUNT); !skip.isNull()) {
            skipCount = static_cast<int32_t>(processorValue(skip->getParameter()));
        }
        MMU::CRcPtr<PARI::CParameter> finalizeParameter = pattern->getProperty(SEW_FINALIZE_PATTERN);
        if (processorHasValue(finalizeParameter)) {
            finalize = finalizeParameter->getValue(PARI::CParameter::TEMP, true)->asBool();
        }
    }
    const bool sideway = hasSidewayMotion();
    // Steps are limited to the plain range only without sideway motion and with an orientation
    // angle of 0 or less.
    const bool clampSteps = !sideway && getCurrentOrientationAngle() <= 0.0;
    const double ffxUpper = processorUpper(getControlInputParameter(SEW_MACHINE_RANGE_FFX));
    const double yUpper = processorUpper(getControlInputParameter(SEW_MACHINE_RANGE_Y));
    double previousX = 0.0;
    int64_t accumulatedX = 0;
    int32_t counter = 0;
    bool startSkipMet = false;
    int32_t savedBalanceX = 0;
    int32_t savedBalanceY = 0;
    double taperingPosition = 0.0;
    // A tapered pattern narrows the picture as the sewing does.
    AElement* current = batch.iterator->getElementPointer().getElement();
    // The presence of the control input decides, not its value.
    const bool tapering = current != nullptr && !current->findControlInput(SEW_TAPERING_IS_ACTIVE).isNull();
    AElement* taperedSegment = nullptr;
    if (tapering) {
        taperedSegment = current->getType() == AElement::SEGMENT  ? current
                         : current->getType() == AElement::ACTION ? current->getOwner()
                                                                  : nullptr;
    }

    // The body runs at least once, so a count of 0 or 1 gives one pass. A count of 3 goes 2, 1, 0
    // and the pass at 0 is the last one.
    do {
        --batch.repeatCount;
        const bool lastPass = batch.repeatCount <= 0;
        for (auto it = batch.commands->begin(); it != batch.commands->end();) {
            const RcCommandPtr& entry = *it;
            TQX_CHECK(!entry.isNull());
            bool restart = false;
            // Entries left out are not counted. On restart the list begins again from its first
            // entry within the same pass.
            if (prepareSnapshotCommand(drawn, entry, skipCount, counter, lastPass, startSkipMet, restart)) {
                it = restart ? batch.commands->begin() : std::next(it);
                continue;
            }
            if (tapering) {
                // The position sums the Y feeds before tapering changes the command, and it runs
                // on over the repeats, so the tapering follows the whole segment and not one pass.
                taperingPosition += drawn->getMyFFY();
                const double extend = taperedSegment != nullptr ? taperedSegment->getScaledExtendY(0.01) : 0.0;
                double length = 0.0;
                if (AElement* segment = creator.getSegment(); segment != nullptr) {
                    if (AElement::COperandPtr operand = segment->getControlInput(SEW_SEGMENT_LENGTH);
                        !operand.isNull()) {
                        length = processorValue(operand->getParameter());
                    }
                }
                creator.applyTapering(drawn, length, taperingPosition, extend);
            }
            // The step is the change of the absolute X plus the X feed: from 1.0 to 2.5 with a
            // feed of 0.2 it is 1500 + 200 = 1700 µm. The difference is rounded first to keep
            // floating point noise out of the conversion.
            int32_t x = processorMicrons(processorRound3(drawn->getMyAbsoluteX() - previousX)) +
                        processorMicrons(drawn->getMyFFX());
            int32_t y = processorMicrons(drawn->getMyFFY());
            int32_t xBalance = 0;
            int32_t yBalance = 0;
            if (batch.connecting && drawn->getMyType() != eStartSkip) {
                xBalance = static_cast<int32_t>(batch.balanceOffsetX);
                yBalance = static_cast<int32_t>(batch.balanceOffsetY);
            } else {
                // A balance is a share of the upper machine limit: 0.25 of a limit of 2.0 gives
                // 500 µm. The offsets of a connecting stitch are in µm already and are taken as
                // they are.
                xBalance = static_cast<int32_t>(ffxUpper * drawn->getMyBalanceX() * 1000.0);
                yBalance = static_cast<int32_t>(yUpper * drawn->getMyBalanceY() * 1000.0);
            }
            previousX = drawn->getMyAbsoluteX();
            const int32_t type = drawn->getMyType();
            const bool stop = type == eStopSkip || type == eStopSkipMove;
            if (!stop) {
                // The answer covers the segment so far: after one position outside, or without
                // ranges, it is false for every later stitch too. Stop commands are not tested.
                inRange = inRange && batch.ranges != nullptr &&
                          processorInRanges(*batch.ranges, processorRound3(drawn->getMyAbsoluteX()), 0.1);
            }
            // Shortens the step so that the sum ends on the border: at 4000 with an upper limit of
            // 4500 a step of 800 becomes 500. It changes only x, so accumulatedX has to be
            // advanced after the call, not before.
            auto clamp = [&] {
                if (!clampSteps) return;
                if (accumulatedX + x > hiUm) x = static_cast<int32_t>(hiUm - accumulatedX);
                if (accumulatedX + x < loUm) x = static_cast<int32_t>(loUm - accumulatedX);
            };
            // The balances are passed as unsigned 16 bit values, so a negative one wraps: -500
            // arrives as 65036. Flag A is read from the entry because prepareSnapshotCommand does
            // not copy it into drawn.
            auto add = [&](int32_t relX, int32_t relY, int32_t xBal, int32_t yBal, bool skip, bool inside) {
                batch.segment->addStitch(relX, relY, static_cast<uint16_t>(xBal), static_cast<uint16_t>(yBal), skip,
                                         inside, entry->getMyFlagA());
            };
            // A tapered segment treats the command types alike, without the finalizing stitch of
            // the switch below. At a stop the step is changed so that the sum returns to 0: 300 so
            // far and a step of 200 make 500, and the step becomes -300.
            if (tapering) {
                clamp();
                accumulatedX += x;
                if (stop && accumulatedX != 0 && !batch.sideway) {
                    x -= static_cast<int32_t>(accumulatedX);
                    accumulatedX = 0;
                }
                add(x, y, xBalance, yBalance, type != eSew, inRange);
                ++counter;
                ++it;
                continue;
            }
            switch (type) {
                case eMove:
                    clamp();
                    add(x, y, xBalance, yBalance, true, inRange);
                    accumulatedX += x;
                    break;
                case eStartSkip:
                    clamp();
                    // Kept in statics because the last segment, which closes the pattern with this
                    // step, is usually drawn by another call. Later passes meet the start skip as
                    // eSew, so this case sees only the first one of a batch.
                    if (batch.firstSegment) {
                        mySavedStartSkipX = x;
                        mySavedStartSkipY = y;
                    }
                    savedBalanceX = xBalance;
                    savedBalanceY = yBalance;
                    add(x, y, xBalance, yBalance, true, inRange);
                    // Set, not added: the sum is counted anew from the start skip.
                    accumulatedX = x;
                    break;
                case eStopSkip:
                case eStopSkipMove: {
                    const int64_t old = accumulatedX;
                    accumulatedX += x;
                    // Without sideway motion the segment ends at the X where its sum began: after
                    // 300 µm the step becomes -300, whatever the stop skip itself asked for. With
                    // sideway motion the displacement is kept.
                    if (accumulatedX != 0 && !batch.sideway) {
                        x = static_cast<int32_t>(-old);
                        accumulatedX = 0;
                    }
                    // The last stop is merged with the start-skip step of the first segment into
                    // one sewn stitch, and a skipped step then takes that part back, so the net
                    // movement is unchanged: with x = -300 and a saved step of 100 the two are
                    // -200 and -100. Otherwise the stop is a single skipped step. These steps are
                    // passed as inside the ranges, since stops are not tested.
                    if (lastPass && batch.lastSegment && finalize) {
                        add(x + mySavedStartSkipX, y + mySavedStartSkipY, xBalance + savedBalanceX,
                            yBalance + savedBalanceY, false, true);
                        add(-mySavedStartSkipX, -mySavedStartSkipY, 0, 0, true, true);
                    } else {
                        add(x, y, xBalance, yBalance, true, true);
                    }
                    break;
                }
                default:
                    clamp();
                    add(x, y, xBalance, yBalance, false, inRange);
                    accumulatedX += x;
                    break;
            }
            ++counter;
            ++it;
        }
    } while (batch.repeatCount > 0);
    return inRange;
}

}  // namespace USP
