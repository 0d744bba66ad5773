#include "usp/ccommanditerator.h"

#include <cmath>
#include <numbers>

#include "pari/cvariant.h"
#include "usp/iprocessor.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

double iteratorRound(double value) { return std::round(value * 1000.0) / 1000.0; }

bool iteratorHasValue(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

}  // namespace

CCommandIterator::CCommandIterator() : myCommandCreator(false) {}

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
    return *this;
}

void CCommandIterator::setProcessor(IProcessor* processor) {
    itsProcessor = processor;
    myCommandCreator.setProcessor(processor);
}

int32_t CCommandIterator::isBreakEP(bool, bool) { return 0; }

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

bool CCommandIterator::rewind(int32_t pattern, int32_t segment, int32_t action, double sewingMin, double sewingMax) {
    myCommandCounterOfThisSegment = 0;
    AElement* element = myElementPointer.setIndices(pattern, segment, action);
    if (element == nullptr) return false;
    myCommandCreator.reset(itsProcessor != nullptr && itsProcessor->isCombinationMode());
    myCommandCreator.setSewingRangeX(sewingMin, sewingMax);
    std::vector<AElement*> chain;
    for (AElement* e = element; e != nullptr; e = e->getOwner()) chain.insert(chain.begin(), e);
    for (AElement* e : chain) myCommandCreator.setCurrentElement(e, this);
    return true;
}

bool CCommandIterator::toDualLayeredKind(const RcCommandPtr& command) {
    if (command.isNull()) return false;
    const int32_t type = command->getMyType();
    const bool move = type == eMove || type == eStopSkipMove;
    command->setMyType(move ? eMoveDualLayered : eSewDualLayered);
    return move;
}

// Depth first through the tree; past the last action the walk has no
// position and the next move starts again at the combination.
AElement* CCommandIterator::moveToNextElement() {
    if (myElementPointer.getElement() == nullptr) {
        myElementPointer.setPatternNumber(-1);
        return myElementPointer.reset();
    }
    return myElementPointer.next();
}

double CCommandIterator::effectiveDouble(int32_t parameterId) {
    if (itsProcessor == nullptr) return 0.0;
    MMU::CRcPtr<PARI::CParameter> parameter = itsProcessor->getControlInputParameter(parameterId);
    return iteratorHasValue(parameter) ? parameter->getValue(PARI::CParameter::TEMP, true)->asDouble() : 0.0;
}

RcCommandPtr CCommandIterator::getNextCommand(bool aSilent, bool aUpdatingFadeAndBreak) {
    RcCommandPtr command;
    if (AElement* element = myElementPointer.getElement(); element != nullptr) {
        myCommandCreator.setCurrentElement(element, this);
        command = myCommandCreator.getNext(aSilent, aUpdatingFadeAndBreak);
    }
    if (command.isNull()) {
        if (AElement* element = moveToNextElement(); element != nullptr) {
            myCommandCreator.setCurrentElement(element, this);
            command = myCommandCreator.getNext(aSilent, aUpdatingFadeAndBreak);
        }
    }
    if (command.isNull()) return command;
    double orientation =
        effectiveDouble(SEW_COMBINATION_ORIENTATION_ANGLE) + effectiveDouble(SEW_PATTERN_ORIENTATION_ANGLE);
    if (std::fabs(orientation) > 0.1) {
        while (orientation > 360.0) orientation -= 360.0;
        command->setMyOrientationAngle1(orientation);
    }
    applyDistortion(command);
    return command;
}

void CCommandIterator::applyDistortion(const RcCommandPtr& command) {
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

void CCommandIterator::foldNext(const RcCommandPtr& command, bool aSilent) {
    command->incrementValues(getNextCommand(aSilent, false));
}

bool CCommandIterator::makeSewCommand(RcCommandPtr& command, bool aSilent) {
    if (command.isNull()) command = getNextCommand(aSilent, false);
    if (command.isNull()) return false;
    double& lastX = aSilent ? myLastAbsoluteXSilent : myLastAbsoluteX;
    bool skipped = false;
    int32_t type = command->getMyType();
    if (type == eCombinationOrigin || type == ePatternOrigin || type == eSegmentOrigin) {
        for (int32_t folds = eSegmentOrigin - type + 1; folds > 0; --folds) foldNext(command, aSilent);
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
            foldNext(command, aSilent);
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
                foldNext(command, aSilent);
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

RcCommandPtr CCommandIterator::getNextAssembledSewCommand(bool aSilent, bool rotateWhenSilent) {
    RcCommandPtr command;
    const bool skipped = makeSewCommand(command, aSilent);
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
