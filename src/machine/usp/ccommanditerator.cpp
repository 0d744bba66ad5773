#include "usp/ccommanditerator.h"

#include <cmath>
#include <numbers>
#include <string>

#include "pari/cvariant.h"
#include "usp/effectivevalue.h"
#include "usp/iprocessor.h"
#include "usp/irepeatcondition.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

// The most following siblings a segment sewn once in combination mode passes over.
constexpr int32_t kMaxSkippedSiblings = 10;

double iteratorRound(double value) { return std::round(value * 1000.0) / 1000.0; }

bool iteratorHasValue(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

int32_t iteratorLong(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    const PARI::CVariant* value = effectiveValue(parameter);
    return value != nullptr ? value->asLong() : 0;
}

bool hasRepeatCondition(AElement* element) { return element != nullptr && !element->getMyRepeatCondition().isNull(); }

// The pattern's SEW_PATTERN_TYPE, -1 without one.
int32_t iteratorPatternType(AElement* pattern) {
    if (pattern == nullptr) return -1;
    MMU::CRcPtr<PARI::CParameter> type = pattern->getProperty(SEW_PATTERN_TYPE);
    return iteratorHasValue(type) ? iteratorLong(type) : -1;
}

}  // namespace

CCommandIterator::CCommandIterator() : myCommandCreator(false) {}

// A segment's length grows by each stitch as it is handed out, but the walk decides on the next
// pass while it still builds the pass's last stitch: a comparison counts the stitches made and not
// handed out yet.
bool CCommandIterator::fulfilledWithUnhanded(AElement* element) const {
    if (element == nullptr || myUnhandedY == 0.0) return false;
    MMU::CRcPtr<IRepeatCondition> condition = element->getMyRepeatCondition();
    return !condition.isNull() && condition->isFulfilledWith(-myUnhandedY);
}

bool CCommandIterator::repeatFulfilled(AElement* element) const {
    if (element == nullptr) return false;
    MMU::CRcPtr<IRepeatCondition> condition = element->getMyRepeatCondition();
    return !condition.isNull() && (condition->isFulfilled() || fulfilledWithUnhanded(element));
}

bool CCommandIterator::repeatFulfilledOrAbsent(AElement* element) const {
    return element == nullptr || element->getMyRepeatCondition().isNull() || repeatFulfilled(element);
}

CCommandIterator::CCommandIterator(IProcessor* processor, const CElementPointer& pointer,
                                   const CCommandCreator& creator)
    : myCommandCreator(creator), myElementPointer(pointer), itsProcessor(processor) {
    if (processor != nullptr) myCommandCreator.setProcessor(processor);
}

CCommandIterator::CCommandIterator(const CCommandIterator& other) : IElementPosition(), myCommandCreator(false) {
    *this = other;
}

// A copy starts its segment's stitch counter at 0.
CCommandIterator& CCommandIterator::operator=(const CCommandIterator& other) {
    if (this == &other) return *this;
    itsProcessor = other.itsProcessor;
    myElementPointer = other.myElementPointer;
    myCommandCreator = other.myCommandCreator;
    myLastAbsoluteX = other.myLastAbsoluteX;
    myLastAbsoluteXSilent = other.myLastAbsoluteXSilent;
    myRotationAngle = other.myRotationAngle;
    myTemporaryBreakSet = other.myTemporaryBreakSet;
    myUnhandedY = other.myUnhandedY;
    return *this;
}

void CCommandIterator::setProcessor(IProcessor* processor) {
    itsProcessor = processor;
    myCommandCreator.setProcessor(processor);
}

AElement::COperandPtr CCommandIterator::controlInputOperand(int32_t parameterId) {
    if (AElement* element = myElementPointer.getElement(); element != nullptr) {
        if (AElement::COperandPtr operand = element->findControlInput(parameterId); !operand.isNull()) return operand;
    }
    return {};
}

MMU::CRcPtr<PARI::CParameter> CCommandIterator::controlInput(int32_t parameterId) {
    // The processor's walk: its answer starts from the same element and keeps what it found.
    if (itsProcessor != nullptr && itsProcessor->getCurrentIterator() == this) {
        return itsProcessor->getControlInputParameter(parameterId);
    }
    if (AElement::COperandPtr operand = controlInputOperand(parameterId); !operand.isNull()) {
        return operand->getParameter();
    }
    return itsProcessor == nullptr ? MMU::CRcPtr<PARI::CParameter>()
                                   : itsProcessor->getControlInputParameter(parameterId);
}

bool CCommandIterator::isTemporaryBreakOn() {
    return iteratorLong(controlInput(SEW_PATTERN_TEMPORARY_BREAK_AT_END)) != 0;
}

inline bool CCommandIterator::isLastActionInPattern(bool flag, bool ignoreSiblingIndex) {
    return isLastAction(flag, false) && isLastSegment(ignoreSiblingIndex);
}

bool CCommandIterator::isLastActionInCombination(bool flag, bool ignoreSiblingIndex) {
    return isLastActionInPattern(flag, ignoreSiblingIndex) && areFollowingPatternsSecuring();
}

bool CCommandIterator::areFollowingPatternsSecuring() {
    AElement* combination = myElementPointer.getCombination();
    const int32_t count = combination != nullptr ? combination->getChildCount() : 0;
    const int32_t current = myElementPointer.getPatternNumber();
    if (current == count - 1) return true;
    for (int32_t i = current + 1; i < count; ++i) {
        const int32_t type = iteratorPatternType(combination->getChild(i));
        if (type == 35) return true;
        if (type != 31) return false;
    }
    return true;
}

// The break code of the position: an action's own break, the pattern's or
// the segment's at their ends, or 1 where a repeat or the temporary break
// ends there.
int32_t CCommandIterator::isBreakEP(bool, bool ignoreSiblingIndex) {
    AElement* element = myElementPointer.getElement();
    if (element == nullptr || myElementPointer.getActionNumber() < 0) return 0;
    if (element->hasProperty(SEW_BREAK_AT_END)) return iteratorLong(element->getProperty(SEW_BREAK_AT_END));
    AElement* combination = myElementPointer.getCombination();
    AElement* pattern = myElementPointer.getPattern();
    AElement* segment = myElementPointer.getSegment();
    const bool combinationMode = itsProcessor != nullptr && itsProcessor->isCombinationMode();
    // A pattern breaks at its end: after the last pass of its segments and of itself.
    if (pattern != nullptr && pattern->hasProperty(SEW_BREAK_AT_END) && !combinationMode &&
        isLastActionInPattern(false, false) && repeatFulfilledOrAbsent(segment) && repeatFulfilledOrAbsent(pattern)) {
        return iteratorLong(pattern->getProperty(SEW_BREAK_AT_END));
    }
    int32_t result = 1;
    if (segment != nullptr && segment->hasProperty(SEW_BREAK_AT_END) && !combinationMode &&
        isLastAction(false, false)) {
        bool repeats = hasRepeatCondition(pattern);
        if (repeats) {
            if (AElement::COperandPtr count = pattern->getControlInput(SEW_PATTERN_REPEAT_COUNT); !count.isNull()) {
                MMU::CRcPtr<PARI::CParameter> p = count->getParameter();
                const int32_t low = p.isNull() || p->getMinValue() == nullptr ? 0 : p->getMinValue()->asLong();
                const int32_t high = p.isNull() || p->getMaxValue() == nullptr ? 0 : p->getMaxValue()->asLong();
                repeats = !(iteratorLong(p) == 0 && low == 0 && high == 0);
            }
        }
        const int32_t value = iteratorLong(segment->getProperty(SEW_BREAK_AT_END));
        if (!repeats) return value;
        result = value;
    }
    if (element->getType() != AElement::ACTION) return 0;
    if (combinationMode) {
        if (repeatFulfilled(combination)) {
            const bool last = isLastActionInCombination(false, ignoreSiblingIndex);
            auto writer = trace.writer(TCSI::TL_INFO);
            if (BTI::ITypedWriter* w = writer.get()) {
                std::string title;
                if (segment != nullptr) segment->getTitle(title);
                *w << "monogram   CProcessor::CCommandIterator::isBreakEP()  segmentTitle = " << title
                   << "  lastActionInCombination = " << last;
            }
            if (last && repeatFulfilledOrAbsent(pattern) && repeatFulfilledOrAbsent(segment)) return 1;
        }
        return repeatFulfilledOrAbsent(pattern) && repeatFulfilledOrAbsent(segment) &&
                       isLastActionInPattern(false, false) && isTemporaryBreakOn()
                   ? 1
                   : 0;
    }
    // Everything below needs the pattern's last action; most stitches are not.
    if (!isLastActionInPattern(false, false)) return 0;
    if (hasRepeatCondition(segment)) {
        return repeatFulfilled(segment) && (repeatFulfilled(pattern) || isTemporaryBreakOn()) ? result : 0;
    }
    if (repeatFulfilled(pattern)) return result;
    return isTemporaryBreakOn() ? result : 0;
}

inline void CCommandIterator::updateBreak(const RcCommandPtr& command) {
    if (command.isNull()) return;
    if (myCommandCreator.hasNext()) {
        IElementPosition* position = itsProcessor != nullptr ? itsProcessor->getCurrentIterator() : nullptr;
        if (position == nullptr) position = this;
        int32_t p = -1;
        int32_t s = -1;
        int32_t a = -1;
        position->getPosition(p, s, a);
        AElement* segment = p >= 0 && s >= 0 ? myElementPointer.getElementAt(p, s, -1) : nullptr;
        const int32_t actions = segment != nullptr ? segment->getChildCount() : 0;
        MMU::CRcPtr<PARI::CParameter> breakAtEnd =
            itsProcessor != nullptr ? itsProcessor->getControlInputParameter(SEW_BREAK_AT_END) : nullptr;
        if (actions >= 1 && actions <= 2 && iteratorHasValue(breakAtEnd)) {
            command->setMyBreakCode(iteratorLong(breakAtEnd));
            command->setMyIsFading(true);
        }
        return;
    }
    int32_t code = command->getMyBreakCode();
    if (code == 0) code = isBreakEP(false, false);
    if (code != 0) {
        command->setMyBreakCode(code);
        command->setMyIsFading(false);
    }
}

RcCommandPtr CCommandIterator::getNextCommandAndUpdateBreak(bool aSilent, bool aUpdatingFadeAndBreak, bool* lastPattern,
                                                            bool* lastAction, bool* lastActionInPattern) {
    RcCommandPtr command = getNextCommand(aSilent, aUpdatingFadeAndBreak, lastPattern, lastAction, lastActionInPattern);
    updateBreak(command);
    return command;
}

void CCommandIterator::lookAheadForBreak(const RcCommandPtr& command, bool) {
    if (command.isNull() || command->getMyBreakCode() != 0) return;
    int32_t distance = 1;
    if (MMU::CRcPtr<PARI::CParameter> fade = controlInput(TQX_FADE_DISTANCE_TO_STOP); iteratorHasValue(fade)) {
        distance = iteratorLong(fade);
        if (distance > 1) --distance;
    }
    if (distance <= 0) return;
    // Inside a segment only an action's own break or the segment's last
    // action can break; with neither within reach the walk ahead is spared.
    if (AElement* segment = myElementPointer.getSegment(); segment != nullptr) {
        const int32_t action = myElementPointer.getActionNumber();
        if (action >= 0 && action + distance < segment->getChildCount() - 1) {
            bool ownBreak = false;
            for (int32_t i = 1; i <= distance && !ownBreak; ++i) {
                ownBreak = segment->getChild(action + i)->hasProperty(SEW_BREAK_AT_END);
            }
            if (!ownBreak) return;
        }
    }
    CCommandIterator copy(*this);
    copy.myCommandCreator.setCreationMode(CCommandCreator::CreationMode::BreakLookAhead);
    // It counts the stitches it plans to decide as the walk will; the walk tells what it decides.
    const IRepeatCondition::Quiet quiet;
    for (int32_t i = 1; i <= distance; ++i) {
        RcCommandPtr next = copy.getNextCommandAndUpdateBreak(true, true);
        if (next.isNull() || next->getMyBreakCode() == 0) continue;
        MMU::CRcPtr<PARI::CParameter> securing = controlInput(SEW_INSERT_SECURING_STITCHES);
        const bool securingAhead = iteratorHasValue(securing) &&
                                   securing->getValue(PARI::CParameter::TEMP, true)->asBool() &&
                                   !myCommandCreator.hasSecuringPendingAtEnd();
        command->setMyIsFading(!securingAhead);
        return;
    }
}

// The temporary break at the pattern's end follows the fading: on with the
// first fading command, off again after it and at a break.
inline void CCommandIterator::switchTemporaryBreak(const RcCommandPtr& command) {
    // Nothing to switch: spare the lookup.
    if (!command->getMyIsFading() && !myTemporaryBreakSet && command->getMyBreakCode() == 0) return;
    AElement::COperandPtr operand = controlInputOperand(SEW_PATTERN_TEMPORARY_BREAK_AT_END);
    MMU::CRcPtr<PARI::CParameter> parameter =
        !operand.isNull()         ? operand->getParameter()
        : itsProcessor != nullptr ? itsProcessor->getProcessorControlInputParameter(SEW_PATTERN_TEMPORARY_BREAK_AT_END)
                                  : MMU::CRcPtr<PARI::CParameter>();
    if (parameter.isNull()) return;
    auto set = [&](int32_t value) {
        parameter->setTempLong(value);
        if (!operand.isNull()) operand->notify();
    };
    if (command->getMyIsFading()) {
        if (iteratorLong(parameter) != 1) {
            myTemporaryBreakSet = true;
            set(1);
        }
    } else if (myTemporaryBreakSet) {
        myTemporaryBreakSet = false;
        if (iteratorLong(parameter) != 0) set(0);
    }
    if (command->getMyBreakCode() != 0 && iteratorLong(parameter) != 0) set(0);
}

void CCommandIterator::getPosition(int32_t& pattern, int32_t& segment, int32_t& action) {
    pattern = myElementPointer.getPatternNumber();
    segment = myElementPointer.getSegmentNumber();
    action = myElementPointer.getActionNumber();
}

bool CCommandIterator::isFirstAction() { return myElementPointer.getActionNumber() == 0; }

bool CCommandIterator::isSecondAction() { return myElementPointer.getActionNumber() == 1; }

bool CCommandIterator::isLastAction(bool, bool) {
    AElement* segment = myElementPointer.getSegment();
    const int32_t action = myElementPointer.getActionNumber();
    return segment != nullptr && action >= 0 && action >= segment->getChildCount() - 1;
}

bool CCommandIterator::isFirstPattern() { return myElementPointer.getPatternNumber() == 0; }

bool CCommandIterator::isLastPattern() {
    AElement* pattern = myElementPointer.getPattern();
    const int32_t number = myElementPointer.getPatternNumber();
    return pattern != nullptr && number >= 0 && pattern->getOwner() != nullptr &&
           number == pattern->getOwner()->getChildCount() - 1;
}

bool CCommandIterator::isFirstSegment() {
    AElement* pattern = myElementPointer.getPattern();
    const int32_t number = myElementPointer.getSegmentNumber();
    if (pattern == nullptr || number < 0) return false;
    return pattern->isMirroredVertical(true) ? number == pattern->getChildCount() - 1 : number == 0;
}

bool CCommandIterator::isLastSegment(bool ignoreSiblingIndex) {
    AElement* pattern = myElementPointer.getPattern();
    const int32_t number = myElementPointer.getSegmentNumber();
    if (pattern == nullptr || number < 0) return false;
    if (!ignoreSiblingIndex) {
        AElement::COperandPtr sibling = pattern->getControlInput(SEW_PATTERN_SIBLING_INDEX);
        if (!sibling.isNull() && iteratorHasValue(sibling->getParameter())) return true;
    }
    return pattern->isMirroredVertical(false) ? number == 0 : number == pattern->getChildCount() - 1;
}

bool CCommandIterator::operator==(CCommandIterator& other) {
    if (this == &other) return true;
    int32_t p[3];
    int32_t q[3];
    getPosition(p[0], p[1], p[2]);
    other.getPosition(q[0], q[1], q[2]);
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

void CCommandIterator::setRotationAngle(double angle) {
    while (angle > 360.0) angle -= 360.0;
    myRotationAngle = angle;
}

AElement* CCommandIterator::place(int32_t pattern, int32_t segment, int32_t action, bool keepState) {
    // Back to the start of the section in combination mode.
    if (!keepState && pattern == -1 && myElementPointer.getPatternNumber() >= 0 && !isListingWalk() &&
        isCombinationMode()) {
        AElement* element = nullptr;
        CElementPointer marker = myElementPointer;
        if (moveToPrecedingSectionMarker(marker)) {
            myElementPointer = marker;
            element = myElementPointer.getElement();
        } else {
            element = myElementPointer.setIndices(-1, -1, -1);
        }
        if (AElement* combination = myElementPointer.getCombination(); combination != nullptr) {
            combination->resetRepeat();
        }
        return element;
    }
    return myElementPointer.setIndices(pattern, segment, action);
}

void CCommandIterator::prime(AElement* element, double sewingMin, double sewingMax) {
    myCommandCreator.reset(itsProcessor != nullptr && itsProcessor->isCombinationMode());
    myCommandCreator.setSewingRangeX(sewingMin, sewingMax);
    std::vector<AElement*> chain;
    for (AElement* e = element; e != nullptr; e = e->getOwner()) chain.insert(chain.begin(), e);
    for (AElement* e : chain) myCommandCreator.setCurrentElement(e, this);
}

bool CCommandIterator::rewind(int32_t pattern, int32_t segment, int32_t action, double sewingMin, double sewingMax) {
    myCommandCounterOfThisSegment = 0;
    myUnhandedY = 0.0;
    AElement* element = place(pattern, segment, action, false);
    if (element == nullptr) return false;
    prime(element, sewingMin, sewingMax);
    return true;
}

bool CCommandIterator::rewind(int32_t pattern, int32_t segment, int32_t action, bool keepState, bool /*reportFlag*/) {
    const CElementPointer old = myElementPointer;
    myUnhandedY = 0.0;
    if (!keepState) {
        myCommandCounterOfThisSegment = 0;
        if (itsProcessor != nullptr) itsProcessor->prepareCommandSplitter();
    }
    AElement* element = place(pattern, segment, action, keepState);
    if (element == nullptr) return false;
    if (!keepState) {
        CElementPointer common = myElementPointer;
        const bool shared = common.reduceToCommonAncestor(old) != nullptr;
        if (itsProcessor != nullptr) {
            itsProcessor->switchPosition(old, common);
            itsProcessor->switchPosition(common, myElementPointer);
        }
        // The elements below the common level are entered afresh: their
        // repeats start again. From no position (as after processing) that is
        // the whole chain up to the combination. So are the elements below
        // the new one, which the walk enters from there.
        AElement* stop = shared ? common.getElement() : nullptr;
        bool complete = restartRepeatsBelow(element);
        for (AElement* e = element; e != nullptr && e != stop; e = e->getOwner()) {
            if (e->isRepeatable() && !e->resetRepeat()) complete = false;
        }
        if (!complete && itsProcessor != nullptr) {
            std::string title;
            element->getHierarchyTitle(title);
            itsProcessor->reportWarning(6, "CProcessor::rewind()   " + title);
        }
    }
    double lower = -10000.0;
    double upper = 10000.0;
    if (itsProcessor != nullptr) itsProcessor->getSewingRangeX(lower, upper);
    prime(element, lower, upper);
    if (!keepState) takeUpPlace(element, lower, upper);
    return true;
}

bool CCommandIterator::restartRepeats(AElement* element) {
    if (element == nullptr) return true;
    const bool complete = !element->isRepeatable() || element->resetRepeat();
    return restartRepeatsBelow(element) && complete;
}

bool CCommandIterator::restartRepeatsBelow(AElement* element) {
    // A segment holds only actions, which neither repeat nor hold children: the walk over them is spared.
    if (element->getType() >= AElement::SEGMENT) return true;
    bool complete = true;
    for (int32_t i = 0; i < element->getChildCount(); ++i) {
        if (!restartRepeats(element->getChild(i))) complete = false;
    }
    return complete;
}

void CCommandIterator::takeUpPlace(AElement* element, double sewingMin, double sewingMax) {
    const int32_t type = element->getType();
    if (type != AElement::SEGMENT && type != AElement::ACTION) return;
    const CElementPointer target = myElementPointer;
    CElementPointer start = target;
    AElement* pattern = start.setIndices(target.getPatternNumber(), -1, -1);
    if (pattern == nullptr) return;
    myElementPointer = start;
    prime(pattern, sewingMin, sewingMax);
    // The walk makes the pattern's commands afresh, so the Y they accumulate
    // (the tapering's position) starts with them.
    myCommandCreator.setAccumulatedY(0.0);
    // Each step makes one command; a pattern makes a few per element.
    int32_t steps = 16;
    for (int32_t i = 0; i < pattern->getChildCount(); ++i) steps += 4 * (pattern->getChild(i)->getChildCount() + 1);
    bool reached = false;
    for (; steps > 0 && !reached; --steps) {
        const CCommandCreator before = myCommandCreator;
        if (getNextCommand(true, false).isNull()) break;
        reached = myElementPointer.getElement() == element;
        // The step onto the element made its first command: the creator goes back to before it.
        if (reached) myCommandCreator = before;
    }
    myElementPointer = target;
    if (!reached) {
        prime(element, sewingMin, sewingMax);
        return;
    }
    myCommandCreator.setCurrentElement(element, this);
    myLastAbsoluteX = myLastAbsoluteXSilent = myCommandCreator.getMyAbsoluteX();
}

bool CCommandIterator::toDualLayeredKind(const RcCommandPtr& command) {
    if (command.isNull()) return false;
    const int32_t type = command->getMyType();
    // A piece the splitter already made a move stays one.
    const bool move = type == eMove || type == eStopSkipMove || type == eMoveDualLayered;
    command->setMyType(move ? eMoveDualLayered : eSewDualLayered);
    return move;
}

bool CCommandIterator::isListingWalk() {
    return myCommandCreator.isListing() || (itsProcessor != nullptr && itsProcessor->isSnapshotMode());
}

bool CCommandIterator::isCombinationMode() { return itsProcessor != nullptr && itsProcessor->isCombinationMode(); }

int32_t CCommandIterator::patternTypeAt(const CElementPointer& pointer) {
    return iteratorPatternType(pointer.getPattern());
}

bool CCommandIterator::moveToPrecedingSectionMarker(CElementPointer& pointer) {
    CElementPointer copy = pointer;
    while (copy.previousPattern() != nullptr) {
        if (patternTypeAt(copy) == 35) {
            pointer = copy;
            return true;
        }
    }
    return false;
}

// The next pattern that is neither a securing pattern (unless passed) nor a
// section marker; past the end or at a marker the walk continues after the
// preceding marker, or at the first pattern.
bool CCommandIterator::moveToNextRegularPattern(CElementPointer& pointer, bool passSecuring) {
    CElementPointer copy = pointer;
    int32_t start = copy.getPatternNumber();
    auto wrap = [&copy, &start]() {
        start = copy.getPatternNumber();
        CElementPointer marker = copy;
        if (moveToPrecedingSectionMarker(marker)) {
            copy = marker;
            return copy.nextPattern();
        }
        return copy.setIndices(0, -1, -1);
    };
    AElement* element = copy.getElementAt(start + 1, -1, -1);
    if (element != nullptr) {
        copy.setIndices(start + 1, -1, -1);
    } else {
        copy.setIndices(start, -1, -1);
        element = wrap();
    }
    AElement* combination = copy.getCombination();
    const int32_t bound = 3 * (combination != nullptr ? combination->getChildCount() : 0) + 3;
    for (int32_t steps = 0; element != nullptr && copy.getPatternNumber() != start && steps < bound; ++steps) {
        const int32_t type = patternTypeAt(copy);
        if (type < 31) break;
        if (type == 31 || type == 32) {
            if (!passSecuring) break;
            if (AElement* next = copy.nextPattern(); next != nullptr) {
                element = next;
                continue;
            }
            element = wrap();
            continue;
        }
        if (type == 35) {
            element = wrap();
            continue;
        }
        break;
    }
    if (copy.getElement() == nullptr) return false;
    pointer = copy;
    return true;
}

bool CCommandIterator::isSecuringChainEndingAhead(CElementPointer& pointer) {
    // Without the processing flag the chain never counts; the search is then spared.
    if (itsProcessor == nullptr || !itsProcessor->isGlobalProcessing()) return false;
    AElement* combination = pointer.getCombination();
    const int32_t count = combination != nullptr ? combination->getChildCount() : 0;
    for (int32_t steps = 0; steps <= count; ++steps) {
        if (!moveToNextRegularPattern(pointer, false)) return false;
        const int32_t type = patternTypeAt(pointer);
        if (type == 32) return true;
        if (type != 31 || pointer.getPatternNumber() >= count - 1) return false;
    }
    return false;
}

bool CCommandIterator::findSecuringTarget(int32_t& pattern, int32_t& segment, int32_t& action) {
    pattern = segment = action = -1;
    const int32_t type = patternTypeAt(myElementPointer);
    if (type != 31 && type != 35) return false;
    CElementPointer copy = myElementPointer;
    if (moveToNextRegularPattern(copy, true)) pattern = copy.getPatternNumber();
    return true;
}

void CCommandIterator::setTemporaryBreak(int32_t value) {
    AElement::COperandPtr operand = controlInputOperand(SEW_PATTERN_TEMPORARY_BREAK_AT_END);
    MMU::CRcPtr<PARI::CParameter> parameter =
        !operand.isNull()         ? operand->getParameter()
        : itsProcessor != nullptr ? itsProcessor->getProcessorControlInputParameter(SEW_PATTERN_TEMPORARY_BREAK_AT_END)
                                  : MMU::CRcPtr<PARI::CParameter>();
    if (parameter.isNull()) return;
    parameter->setTempLong(value);
    if (!operand.isNull()) operand->notify();
}

// The chain's mark and the descent are on the path of every stitch: kept inline.
inline void CCommandIterator::markSecuringChainEndingAhead() {
    if (myChainCombination != myElementPointer.getCombination() ||
        myChainPattern != myElementPointer.getPatternNumber()) {
        CElementPointer copy = myElementPointer;
        myChainCombination = myElementPointer.getCombination();
        myChainPattern = myElementPointer.getPatternNumber();
        myChainEndingAhead = isSecuringChainEndingAhead(copy);
    }
    if (myChainEndingAhead) setTemporaryBreak(1);
}

inline void CCommandIterator::descend() {
    if (myElementPointer.getElement() == nullptr) {
        myElementPointer.reset();
    } else if (myElementPointer.getElement()->getType() == AElement::ACTION) {
        myElementPointer.next();
    } else if (myElementPointer.getElement()->isMirroredVertical(false)) {
        myElementPointer.goToLastChild();
    } else {
        myElementPointer.goToFirstChild();
    }
}

inline AElement* CCommandIterator::moveToNextElement(bool aSilent) {
    if (!aSilent && itsProcessor != nullptr && itsProcessor->isGlobalProcessing()) markSecuringChainEndingAhead();
    if (isLastAction(false, false)) {
        // Past the combination the walk has ended; the next move starts it again.
        if (!climb(aSilent)) {
            myElementPointer.invalidate();
            return nullptr;
        }
    } else {
        descend();
    }
    AElement* element = myElementPointer.getElement();
    if (element == nullptr) {
        myElementPointer.invalidate();
        return nullptr;
    }
    return element->getType() == AElement::PATTERN ? redirectToSecuringTarget(element) : element;
}

bool CCommandIterator::climb(bool aSilent) {
    const bool listing = isListingWalk();
    const bool combinationMode = isCombinationMode();
    AElement* ending[3] = {nullptr, nullptr, nullptr};
    if (!aSilent) collectPassesEnding(combinationMode, ending);
    bool found = false;
    for (AElement* element = myElementPointer.goToParent(); element != nullptr;
         element = myElementPointer.goToParent()) {
        if (!aSilent) element->onPropertiesChanged();
        if (!listing && stopsTheClimb(element, combinationMode)) {
            found = true;
            break;
        }
        if (stepToSibling(element, aSilent, combinationMode)) {
            found = true;
            break;
        }
    }
    if (!aSilent) {
        for (AElement* element : ending) {
            if (element != nullptr) element->updateRepeatCondition();
        }
    }
    return found;
}

// The segment, and with it the pattern and the combination, whose repeat pass ends with this action.
void CCommandIterator::collectPassesEnding(bool combinationMode, AElement* (&ending)[3]) {
    AElement* segment = myElementPointer.getSegment();
    AElement* pattern = myElementPointer.getPattern();
    ending[0] = segment;
    if (!isLastSegment(false) || !repeatFulfilledOrAbsent(segment)) return;
    ending[1] = pattern;
    if (combinationMode && areFollowingPatternsSecuring() && repeatFulfilledOrAbsent(pattern) &&
        repeatFulfilledOrAbsent(segment)) {
        ending[2] = myElementPointer.getCombination();
    }
}

// A repeat pending stops the climb on the element, which is walked again; a pattern stops it
// outside combination mode, and in combination mode at the next regular pattern.
bool CCommandIterator::stopsTheClimb(AElement* element, bool combinationMode) {
    const bool pattern = element->getType() == AElement::PATTERN;
    bool stop = false;
    if (element->isRepeatable() && element->isRepeatPending() && !fulfilledWithUnhanded(element)) {
        stop = !(pattern && combinationMode);
    } else {
        stop = pattern && !combinationMode;
    }
    if (stop) return true;
    myCommandCreator.setAccumulatedY(0.0);
    return pattern && combinationMode && moveToNextRegularPattern(myElementPointer, true);
}

// The element's next sibling in sewing order; false to climb on.
bool CCommandIterator::stepToSibling(AElement* element, bool aSilent, bool combinationMode) {
    AElement* owner = element->getOwner();
    if (owner == nullptr) return false;
    if (owner->isMirroredVertical(false)) return myElementPointer.previousSibling() != nullptr;
    if (aSilent) return myElementPointer.nextSibling() != nullptr;
    if (combinationMode && element->getType() == AElement::SEGMENT &&
        iteratorLong(element->getProperty(SEW_SEGMENT_REPEAT_COUNT)) == 1) {
        // A segment sewn once ends its pattern's turn in a combination: the pointer passes over
        // the siblings after it (stopping at the last) and the walk climbs on.
        for (int32_t i = 0; i < kMaxSkippedSiblings && myElementPointer.nextSibling() != nullptr; ++i) {
        }
        return false;
    }
    if (AElement* pattern = myElementPointer.getPattern();
        pattern != nullptr && pattern->hasProperty(SEW_PATTERN_SIBLING_INDEX)) {
        const int32_t count = pattern->getChildCount();
        for (int32_t n = myElementPointer.getSegmentNumber(); n <= count - 1; ++n) myElementPointer.nextSibling();
    }
    return myElementPointer.nextSibling() != nullptr;
}

// A pattern that is a securing pattern or a section marker, met outside a listing walk, leads on to the
// next regular pattern.
AElement* CCommandIterator::redirectToSecuringTarget(AElement* element) {
    if (!element->hasProperty(SEW_PATTERN_TYPE) || isListingWalk()) return element;
    int32_t p = -1;
    int32_t s = -1;
    int32_t a = -1;
    if (!findSecuringTarget(p, s, a)) return element;
    element = myElementPointer.setIndices(p < 0 ? 0 : p, -1, -1);
    if (element == nullptr) element = myElementPointer.setIndices(-1, -1, -1);
    return element;
}

inline double CCommandIterator::effectiveDouble(int32_t parameterId) {
    if (itsProcessor == nullptr) return 0.0;
    const MMU::CRcPtr<PARI::CParameter> parameter = itsProcessor->getControlInputParameter(parameterId);
    const PARI::CVariant* value = effectiveValue(parameter);
    return value != nullptr ? value->asDouble() : 0.0;
}

inline void CCommandIterator::orFlags(bool* lastPattern, bool* lastAction, bool* lastActionInPattern) {
    if (lastActionInPattern != nullptr)
        *lastActionInPattern = *lastActionInPattern || isLastActionInPattern(false, false);
    if (lastAction != nullptr) *lastAction = *lastAction || isLastAction(false, false);
    if (lastPattern != nullptr) *lastPattern = *lastPattern || isLastPattern();
}

RcCommandPtr CCommandIterator::getNextCommand(bool aSilent, bool aUpdatingFadeAndBreak, bool* lastPattern,
                                              bool* lastAction, bool* lastActionInPattern) {
    RcCommandPtr command;
    const bool watched = !aSilent && itsProcessor != nullptr;
    bool told = false;
    if (AElement* element = myElementPointer.getElement(); element != nullptr) {
        myCommandCreator.setCurrentElement(element, this);
        command = myCommandCreator.getNext(aSilent, aUpdatingFadeAndBreak);
        if (!command.isNull()) {
            if (watched) itsProcessor->notifyWatchersOfCommand(command);
            told = true;
            orFlags(lastPattern, lastAction, lastActionInPattern);
        }
    }
    if (command.isNull()) {
        if (AElement* element = moveToNextElement(aSilent); element != nullptr) {
            myCommandCreator.setCurrentElement(element, this);
            command = myCommandCreator.getNext(aSilent, aUpdatingFadeAndBreak);
            if (watched) itsProcessor->notifyWatchersOfCommand(command);
            told = true;
            orFlags(lastPattern, lastAction, lastActionInPattern);
        }
    }
    if (command.isNull() && !told) {
        if (watched) itsProcessor->notifyWatchersOfCommand(command);
        orFlags(lastPattern, lastAction, lastActionInPattern);
    }
    // The sewing walk and the break look-ahead ahead of it count what they make; walks that
    // make again what was handed out do not.
    if (!command.isNull() && (!aSilent || myCommandCreator.isBreakLookAhead())) myUnhandedY += command->getMyFFY();
    // The break look-ahead only asks for break codes; the geometry is spared.
    if (command.isNull() || myCommandCreator.isBreakLookAhead()) return command;
    double orientation =
        effectiveDouble(SEW_COMBINATION_ORIENTATION_ANGLE) + effectiveDouble(SEW_PATTERN_ORIENTATION_ANGLE);
    if (std::fabs(orientation) > 0.1) {
        while (orientation > 360.0) orientation -= 360.0;
        command->setMyOrientationAngle1(orientation);
    }
    applyDistortion(command);
    return command;
}

inline void CCommandIterator::applyDistortion(const RcCommandPtr& command) {
    if (command.isNull() || itsProcessor == nullptr) return;
    const double ffx = command->getMyFFX();
    const double ffy = command->getMyFFY();
    double newFfy = ffy;
    if (iteratorHasValue(itsProcessor->getControlInputParameter(SEW_DISTORTION_Y))) {
        newFfy = ffy + (command->getMyXDistanceToNextAbsX() + ffx) * command->getMyDistortionY();
    }
    command->setMyFFX(ffx + ffy * command->getMyDistortionX());
    command->setMyFFY(newFfy);
}

inline void CCommandIterator::foldNext(const RcCommandPtr& command, bool aSilent, bool* lastPattern, bool* lastAction,
                                       bool* lastActionInPattern) {
    command->incrementValues(getNextCommand(aSilent, false, lastPattern, lastAction, lastActionInPattern));
}

inline bool CCommandIterator::makeSewCommand(RcCommandPtr& command, bool aSilent, bool* lastPattern, bool* lastAction,
                                             bool* lastActionInPattern) {
    if (command.isNull()) {
        command = getNextCommandAndUpdateBreak(aSilent, false, lastPattern, lastAction, lastActionInPattern);
    }
    if (command.isNull()) return false;
    double& lastX = aSilent ? myLastAbsoluteXSilent : myLastAbsoluteX;
    bool skipped = false;
    int32_t type = command->getMyType();
    if (type == eCombinationOrigin || type == ePatternOrigin || type == eSegmentOrigin) {
        for (int32_t folds = eSegmentOrigin - type + 1; folds > 0; --folds)
            foldNext(command, aSilent, lastPattern, lastAction, lastActionInPattern);
        if (!aSilent && command->getMyOrientationAngle1() > 0.01) {
            command->setMyType(eMove);
            lastX = command->getMyAbsoluteX();
            return false;
        }
        command->setMyType(eSewOrigin);
        type = eStartSkip;
    }
    switch (type) {
        case eStartSkip: {
            const double x0 = command->getMyAbsoluteX();
            foldNext(command, aSilent, lastPattern, lastAction, lastActionInPattern);
            if (command->getMyType() == eStopSkip) {
                command->setMyType(eSew);
                command->setMyAbsoluteX(x0);
                command->setMyXDistanceToNextAbsX(0.0);
                lastX = command->getMyAbsoluteX();
            } else {
                command->setMyXDistanceToNextAbsX(command->getMyAbsoluteX() - x0);
                lastX = command->getMyAbsoluteX();
                command->setMyAbsoluteX(x0);
            }
            break;
        }
        case eStopSkip:
        case eStopSkipMove: {
            skipped = true;
            const double x0 = lastX;
            const double a0 = command->getMyOrientationAngle1();
            int32_t folded = 0;
            do {
                foldNext(command, aSilent, lastPattern, lastAction, lastActionInPattern);
                ++folded;
            } while (folded < myMaxSkipFold + 1 && command->getMyType() != eStartSkip);
            const double a1 = command->getMyOrientationAngle1();
            command->setMyOrientationAngle1(a0);
            command->setMyOrientationAngle2(a1);
            lastX = command->getMyAbsoluteX();
            if (type == eStopSkipMove) command->setMyXDistanceToNextAbsX(0.0);
            command->setMyAbsoluteX(x0);
            command->setMyType(type == eStopSkip ? eSew : eMove);
            break;
        }
        default: {
            const double x0 = lastX;
            lastX = command->getMyAbsoluteX();
            command->setMyAbsoluteX(x0);
            break;
        }
    }
    return skipped;
}

bool CCommandIterator::handleSkipStitchesCount(int32_t n, int32_t c, const RcCommandPtr& command, bool& marked,
                                               bool stopSkip) {
    if (command.isNull() || c < 0 || command->getMyFlagB() || n <= 0) return false;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "myCommandCounterOfThisSegment CProcessor::handleSkipStitchesCount( aSkipStitchesCount = " << n
           << "  aCommandCounter = " << c;
    }
    if (n == 1) {
        if (c % 2 == 1 && !stopSkip && !command->getMyIsConcatenationStitch()) command->setMyType(eMove);
        return false;
    }
    if (c % (n + 1) != 0) {
        command->setMyType(eMove);
        if (stopSkip) {
            marked = true;
            return true;
        }
    }
    return false;
}

RcCommandPtr CCommandIterator::getNextAssembledSewCommand(bool aSilent, bool rotateWhenSilent, bool* lastPattern,
                                                          bool* lastAction, bool* lastActionInPattern) {
    RcCommandPtr command;
    const bool skipped = makeSewCommand(command, aSilent, lastPattern, lastAction, lastActionInPattern);
    if (command.isNull()) return command;
    int32_t p = -1;
    int32_t s = -1;
    int32_t a = -1;
    getPosition(p, s, a);
    const auto skipCount = static_cast<int32_t>(effectiveDouble(SEW_SKIP_STITCHES_COUNT));
    AElement* segment = myElementPointer.getElementAt(p, s, -1);
    const int32_t n = segment != nullptr && s >= 0 ? segment->getChildCount() : 0;
    if (n - 1 < skipCount + 1) {
        myCommandCounterOfThisSegment = command->getMyIsConcatenationStitch() ? 0 : myCommandCounterOfThisSegment + 1;
    } else {
        myCommandCounterOfThisSegment = command->getMyCommandCounter() > 0 ? command->getMyCommandCounter() : 0;
    }
    bool marked = false;
    handleSkipStitchesCount(skipCount, myCommandCounterOfThisSegment, command, marked, skipped);
    lookAheadForBreak(command, aSilent);
    if (!aSilent) switchTemporaryBreak(command);
    if (itsProcessor != nullptr && command->getMyIsConcatenationStitch()) {
        MMU::CRcPtr<PARI::CParameter> type = itsProcessor->getStateOutputParameter(SEW_PATTERN_TYPE);
        if (iteratorLong(type) == 44) command->setMyType(eMove);
    }
    toDualLayeredKind(command);
    if (!aSilent || rotateWhenSilent) {
        const double orientation = static_cast<float>(effectiveDouble(SEW_PATTERN_ORIENTATION_ANGLE)) +
                                   static_cast<float>(effectiveDouble(SEW_COMBINATION_ORIENTATION_ANGLE));
        if (command->getMyIsConcatenationStitch() && a != 0) command->setMyIsConcatenationStitch(false);
        if (!command->getMyIsConcatenationStitch()) command->setMyOrientationAngle1(orientation);
        rotateCommand(command);
    }
    return command;
}

RcCommandPtr CCommandIterator::getNextUpdatedAssembledSewCommand(bool withFirstStitch, bool* lastPattern,
                                                                 bool* lastAction, bool* lastActionInPattern) {
    RcCommandPtr command = getNextCommandAndUpdateBreak(true, false, lastPattern, lastAction, lastActionInPattern);
    if (command.isNull()) return command;
    bool skipped = false;
    if (!myCommandCreator.getRestartXAtStartSkip()) {
        const int32_t type = command->getMyType();
        int32_t folds = 0;
        switch (type) {
            case eCombinationOrigin:
            case ePatternOrigin:
            case eSegmentOrigin:
                folds = eSegmentOrigin - type + 1 + (withFirstStitch ? 1 : 0);
                break;
            case eStartSkip:
                folds = withFirstStitch ? 1 : 0;
                break;
            case eStopSkip:
            case eStopSkipMove: {
                skipped = true;
                int32_t folded = 0;
                do {
                    foldNext(command, true, lastPattern, lastAction, lastActionInPattern);
                    ++folded;
                } while (folded < myMaxSkipFold + 1 && command->getMyType() != eStartSkip);
                command->setMyType(type == eStopSkipMove ? eMove : eSew);
                break;
            }
            default:
                break;
        }
        for (; folds > 0; --folds) foldNext(command, true, lastPattern, lastAction, lastActionInPattern);
    }
    const auto skipCount = static_cast<int32_t>(effectiveDouble(SEW_SKIP_STITCHES_COUNT));
    bool marked = false;
    handleSkipStitchesCount(skipCount, command->getMyCommandCounter(), command, marked, skipped);
    return command;
}

void CCommandIterator::rotateCommand(const RcCommandPtr& command) {
    if (command.isNull()) return;
    double t1 = command->getMyOrientationAngle1();
    double t2 = command->getMyOrientationAngle2();
    if (t1 == 0.0 && t2 == 0.0) return;
    while (t1 > 360.0) t1 -= 360.0;
    while (t2 > 360.0) t2 -= 360.0;
    const double pi = std::numbers::pi;
    const double r1 = (360.0 - t1) * 2.0 * pi / 360.0;
    const double r2 = (360.0 - t2) * 2.0 * pi / 360.0;
    const double x = command->getMyAbsoluteX();
    const double xr = command->getMyXDistanceToNextAbsX();
    const double f = command->getMyFFX();
    const double g = command->getMyFFY();
    double relative = 0.0;
    double h = 0.0;
    if (command->getMyIsConcatenationStitch()) {
        const double u = -x;
        const double w = xr + x;
        relative = std::cos(r1) * u + std::cos(r2) * w;
        h = -std::sin(r1) * u - std::sin(r2) * w;
    } else {
        relative = std::cos(r1) * xr;
        h = -std::sin(r1) * xr;
    }
    relative = iteratorRound(relative);
    h = iteratorRound(h);
    command->setMyAbsoluteX(iteratorRound(std::cos(r1) * x));
    command->setMyXDistanceToNextAbsX(relative);
    command->setMyFFX(iteratorRound(std::cos(r1) * f + std::sin(r1) * g));
    command->setMyFFY(iteratorRound(std::cos(r1) * g - std::sin(r1) * f + h));
}

}  // namespace USP
