/*
 * Turns the element a walk stands on into stitch commands, handed out one per getNext call. The
 * walk first names its element through setCurrentElement, which collects the scaling, reference
 * and alphabet data that the next command is worked out from. createCommand then steps a running
 * needle X and a pattern X, from which each command gets its position and relative step. getNext
 * wraps that step: at the end of a pattern it may turn the stop skip into a concatenation stitch,
 * and it may hold a command back while a run of securing stitches goes out. The securing stitches
 * come from one list shared by all creators, while the progress through a run belongs to each
 * creator.
 */
#include "usp/ccommandcreator.h"

#include <algorithm>
#include <cmath>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/effectivevalue.h"
#include "usp/ielementposition.h"
#include "usp/ioperand.h"
#include "usp/iprocessor.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

// One list for all creators, replaced as a whole by setSecuringData. Entries may be null, and the
// list may be empty; the code that reads it handles both.
CCommandCreator::CCommandList CCommandCreator::mySecuringData;

namespace {

bool creatorHasValue(const AElement::CParameterPtr& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

bool creatorBool(const AElement::CParameterPtr& parameter, bool fallback) {
    const PARI::CVariant* value = effectiveValue(parameter);
    return value != nullptr ? value->asBool() : fallback;
}

float creatorFloat(const AElement::CParameterPtr& parameter) {
    const PARI::CVariant* value = effectiveValue(parameter);
    return value != nullptr ? value->asFloat() : 0.0F;
}

// The operand's value into value when it has one.
bool creatorOperandValue(const AElement::COperandPtr& operand, double& value) {
    // The caller's variable is written only on success. Callers rely on this to keep an earlier
    // value, as applyTapering does with myScaleX when there is no scaler.
    if (operand.isNull()) return false;
    double v = 0.0;
    if (!operand->getValue(v)) return false;
    value = v;
    return true;
}

double creatorOperandOrZero(const AElement::COperandPtr& operand) {
    double value = 0.0;
    if (!operand.isNull()) operand->getValue(value);
    return value;
}

AElement::CParameterPtr controlInputParameter(AElement* element, int32_t id) {
    // A null element or an input that is not there gives a null parameter, so callers can pass the
    // result straight on to creatorHasValue or creatorFloat.
    if (element == nullptr) return {};
    AElement::COperandPtr operand = element->getControlInput(id);
    return operand.isNull() ? AElement::CParameterPtr() : operand->getParameter();
}

AElement* patternOf(AElement* element) {
    for (; element != nullptr; element = element->getOwner()) {
        const int32_t type = element->getType();
        // The climb relies on the order of the type numbers: a type below PATTERN ends it with
        // null at once, without asking for further owners.
        if (type <= AElement::PATTERN) return type == AElement::PATTERN ? element : nullptr;
    }
    return nullptr;
}

}  // namespace

CCommandCreator::CCommandCreator(bool combinationMode) { reset(combinationMode); }

CCommandCreator::CCommandCreator(const CCommandCreator& other) { *this = other; }

// The tapering state and the last command stay the target's own. An operand
// the target holds already is not counted again: walk copies are made per stitch.
CCommandCreator& CCommandCreator::operator=(const CCommandCreator& other) {
    if (this == &other) return *this;
    auto share = [](AElement::COperandPtr& target, const AElement::COperandPtr& source) {
        if (target.get() != source.get()) target = source;
    };
    myAbsoluteX = other.myAbsoluteX;
    myPatternX = other.myPatternX;
    myAccumulatedY = other.myAccumulatedY;
    myCommandsPerElement = other.myCommandsPerElement;
    myCreationMode = other.myCreationMode;
    myCommandCount = other.myCommandCount;
    myDesignRangeMin = other.myDesignRangeMin;
    myDesignRangeMax = other.myDesignRangeMax;
    myElementPosition = other.myElementPosition;
    myActionSkip = other.myActionSkip;
    myCombinationMode = other.myCombinationMode;
    myRestartXAtStartSkip = other.myRestartXAtStartSkip;
    myAccumulatedRelativeX = other.myAccumulatedRelativeX;
    mySegmentCount = other.mySegmentCount;
    mySegmentIndex = other.mySegmentIndex;
    myProcessor = other.myProcessor;
    share(myRefExtX, other.myRefExtX);
    share(myRefOffX, other.myRefOffX);
    // The concatenation record keeps the target's angle, feeds and start command.
    myConcatenation.startX = other.myConcatenation.startX;
    myConcatenation.pending = other.myConcatenation.pending;
    myConcatenation.startRecorded = other.myConcatenation.startRecorded;
    myConcatenation.enteredFinalizing = other.myConcatenation.enteredFinalizing;
    myConcatenation.enteredNotFinalizing = other.myConcatenation.enteredNotFinalizing;
    mySMSC = other.mySMSC;
    // The assignment above leaves both creators sharing one stored command. nextSecuringCommand
    // may set a break code on it, so the copy needs its own, or a walk copy would change the
    // command the other creator still has to hand out.
    if (!mySMSC.stored.isNull()) mySMSC.stored = RcCommandPtr(mySMSC.stored->clone());
    myScaleX = other.myScaleX;
    share(myScalerX, other.myScalerX);
    share(myScalerY, other.myScalerY);
    myAbsoluteXMin = other.myAbsoluteXMin;
    myAbsoluteXMax = other.myAbsoluteXMax;
    share(myTranslatorX, other.myTranslatorX);
    myElement = other.myElement;
    myPattern = other.myPattern;
    mySegment = other.mySegment;
    myAscender = other.myAscender;
    myDescender = other.myDescender;
    myAlphabet = other.myAlphabet;
    myShiftedBaseline = other.myShiftedBaseline;
    myAlphabetPosition = other.myAlphabetPosition;
    myBaseline = other.myBaseline;
    return *this;
}

// Returns the position, the ranges, the operands and both stitch records to their starting state.
// The processor and the restart flag are left as they were, so setProcessor need not be called
// again after a reset.
void CCommandCreator::reset(bool combinationMode) {
    myAbsoluteX = 0.0;
    myPatternX = 0.0;
    myCommandsPerElement = 1;
    myCommandCount = 0;
    myDesignRangeMin = -10.0;
    myDesignRangeMax = 10.0;
    myElementPosition = nullptr;
    myCombinationMode = combinationMode;
    myAccumulatedRelativeX = 0.0;
    mySegmentCount = 0;
    mySegmentIndex = -1;
    myRefExtX = nullptr;
    myRefOffX = nullptr;
    myConcatenation = CConcatenation();
    mySMSC = CSecuring();
    myScaleX = 1.0;
    myScalerX = nullptr;
    myScalerY = nullptr;
    myAbsoluteXMin = -10.0;
    myAbsoluteXMax = 10.0;
    myTranslatorX = nullptr;
    myElement = nullptr;
    myPattern = nullptr;
    mySegment = nullptr;
    myAscender = myDescender = myAlphabetPosition = myBaseline = 0.0;
    myAlphabet = myShiftedBaseline = false;
}

void CCommandCreator::setProcessor(IProcessor* processor) {
    // Null is refused here, yet the rest of the class still tests myProcessor, because a creator
    // may be used before a processor has been set.
    TQX_CHECK(processor != nullptr);
    myProcessor = processor;
}

// The current X is not adjusted to the new limits; they take effect at the next setMyAbsoluteX and
// in the fit done by transformX.
void CCommandCreator::setSewingRangeX(double min, double max) {
    myAbsoluteXMin = min;
    myAbsoluteXMax = max;
}

int32_t CCommandCreator::getCommandType(AElement* element) { return commandTypeAt(element, -1); }

// The walk's position names the action's index; searching the segment for it
// costs its length.
inline int32_t CCommandCreator::actionIndexOf(AElement* action) const {
    AElement* segment = mySegment != nullptr ? mySegment : action->getOwner();
    if (segment == nullptr) return -1;
    if (myElementPosition != nullptr) {
        int32_t p = -1;
        int32_t s = -1;
        int32_t a = -1;
        myElementPosition->getPosition(p, s, a);
        // The walk's index is taken only if the child at that place really is this action, since
        // the position may stand elsewhere. Otherwise the search below decides.
        if (a >= 0 && a < segment->getChildCount() && segment->getChild(a) == action) return a;
    }
    return segment->getChildNumber(action);
}

inline int32_t CCommandCreator::commandTypeAt(AElement* element, int32_t knownIndex) {
    if (element == nullptr) return 0;
    switch (element->getType()) {
        case AElement::COMBINATION:
            return eCombinationOrigin;
        case AElement::PATTERN:
            return ePatternOrigin;
        case AElement::SEGMENT:
            return eSegmentOrigin;
        case AElement::ACTION: {
            AElement* segment = element->getOwner();
            if (segment == nullptr) return 0;
            // A negative knownIndex means the caller does not know the place, and the segment is
            // searched. In a segment of five actions, index 0 becomes the start skip, 1 to 3 are
            // sewn and 4 is the stop skip. The test for 0 comes first, so a single action counts
            // as a start skip.
            const int32_t index = knownIndex >= 0 ? knownIndex : segment->getChildNumber(element);
            if (index == 0) return eStartSkip;
            if (index == segment->getChildCount() - 1) return eStopSkip;
            return eSew;
        }
        default:
            return 0;
    }
}

inline bool CCommandCreator::isReferenced(AElement* element) const {
    if (element == nullptr) return false;
    // One of the two reference operands is enough to count as referenced here, whereas
    // stepXReferenced needs both before it moves anything. A pattern counts as soon as one of its
    // segments does, an action follows its segment, and a combination does not count.
    auto segmentReferenced = [](AElement* segment) {
        return segment != nullptr && (!segment->getRefOffX().isNull() || !segment->getRefExtX().isNull());
    };
    switch (element->getType()) {
        case AElement::PATTERN:
            for (int32_t i = 0; i < element->getChildCount(); ++i) {
                if (segmentReferenced(element->getChild(i))) return true;
            }
            return false;
        case AElement::SEGMENT:
            return segmentReferenced(element);
        case AElement::ACTION:
            return segmentReferenced(element->getOwner());
        default:
            return false;
    }
}

void CCommandCreator::trackOperands(AElement* element) {
    myScalerX = element->getScalerX();
    myScalerY = element->getScalerY();
    // The test looks at myElement, which setCurrentElement has already moved to the new element.
    // Clearing both operands otherwise keeps those of an earlier element from reaching the next
    // step.
    if (isReferenced(myElement)) {
        myRefOffX = element->getRefOffX();
        myRefExtX = element->getRefExtX();
    } else {
        myRefOffX = nullptr;
        myRefExtX = nullptr;
    }
    myTranslatorX = element->getTranslatorX();
    element->getDesignRange(myDesignRangeMin, myDesignRangeMax);
}

void CCommandCreator::setCurrentElement(AElement* element, IElementPosition* position) {
    myElementPosition = position;
    // Naming the same element again refreshes just the position. The command count, the securing
    // run and the concatenation record go on undisturbed, which matters because entering a pattern
    // starts both records afresh.
    if (element != nullptr && element == myElement) return;
    myElement = element;
    if (element == nullptr) return;

    auto track = [this](AElement* e, int32_t type) {
        switch (type) {
            case AElement::COMBINATION:
                myPattern = nullptr;
                mySegment = nullptr;
                mySegmentCount = 0;
                mySegmentIndex = -1;
                break;
            case AElement::PATTERN:
                myPattern = e;
                mySegment = nullptr;
                mySegmentCount = e->getChildCount();
                mySegmentIndex = -1;
                // The operands come from one level per mode: the pattern in combination mode, the
                // segment otherwise. Entering a segment in combination mode therefore leaves the
                // pattern's scaler and translator in force.
                if (myCombinationMode) trackOperands(e);
                break;
            case AElement::SEGMENT:
                mySegment = e;
                if (myPattern != nullptr) mySegmentIndex = myPattern->getChildNumber(e);
                if (!myCombinationMode) trackOperands(e);
                break;
            default:
                break;
        }
    };
    const int32_t type = element->getType();
    // A walk may begin at a segment. Its pattern is tracked first because the SEGMENT case needs
    // myPattern to find the segment's index; enterPattern is not run for it.
    if (type == AElement::SEGMENT && myPattern == nullptr && element->getOwner() != nullptr) {
        track(element->getOwner(), element->getOwner()->getType());
    }
    track(element, type);
    // Holds until the next action is entered. getNext reads it after the command is made and turns
    // sewing into moving.
    if (type == AElement::ACTION) myActionSkip = creatorBool(element->getProperty(SEW_ACTION_SKIP), false);
    if (type == AElement::PATTERN) enterPattern(element);
    if (myCombinationMode) trackAlphabet(element);
    myCommandsPerElement = 1;
    myCommandCount = 0;
}

double CCommandCreator::clampedAbsoluteX() {
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "Out of Range     getMyAbsoluteX() = " << myAbsoluteX;
    // Expects a value already found out of range: anything not below -4.5 becomes 4.5, so calling
    // this with 0.0 would move the needle to the upper limit.
    myAbsoluteX = myAbsoluteX < -4.5 ? -4.5 : 4.5;
    return myAbsoluteX;
}

void CCommandCreator::setMyAbsoluteX(double x) {
    auto writer = trace.writer(TCSI::TL_INFO);
    BTI::ITypedWriter* w = writer.get();
    // A value outside the sewing range is put on the nearer limit. With the limits set by reset,
    // 12.0 is stored as 10.0 and -11.0 as -10.0.
    if (myAbsoluteXMin > x) {
        myAbsoluteX = myAbsoluteXMin;
        if (w != nullptr) {
            *w << "Out of Range     setMyAbsoluteX( " << x << " )   =====> lower range is = " << myAbsoluteXMin;
        }
    } else if (x > myAbsoluteXMax) {
        myAbsoluteX = myAbsoluteXMax;
        if (w != nullptr) {
            *w << "Out of Range     setMyAbsoluteX( " << x << " )   =====> upper range is = " << myAbsoluteXMax;
        }
    } else {
        myAbsoluteX = x;
        if (w != nullptr) *w << "CCommandCreator::setMyAbsoluteX( " << x << " )";
    }
}

// The scaler is applied before the segment's gap filling is asked, so needsFillGapY is given the
// feed as it will be sewn, not the design value.
inline void CCommandCreator::stepY(double& y, int32_t level) {
    double sy = 0.0;
    if (creatorOperandValue(myScalerY, sy)) y *= sy;
    if (level == AElement::ACTION && myElement->hasProperty(SEW_ACTION_ALLOW_ADJUST_Y) &&
        myElement->getOwner() != nullptr) {
        myElement->getOwner()->needsFillGapY(y, isListing());
    }
}

inline void CCommandCreator::stepXRegular(double& x, int32_t type, const double* scale, bool tapering, int32_t level) {
    if (myRestartXAtStartSkip && type == eStartSkip) {
        myPatternX = 0.0;
        setMyAbsoluteX(0.0);
    }
    // Adds up the unscaled design steps. transformX places this total rather than the single step,
    // so a step cut short at a range limit does not shift the stitches after it.
    myPatternX += x;
    if (scale != nullptr) {
        myScaleX = *scale;
        x *= myScaleX;
    }
    if (level == AElement::ACTION) {
        // Here the scaled step is replaced by the distance to the fitted position. A tapered
        // action keeps its plain scaled step, since outside listings applyTapering works out a new
        // position from it; an action with the segment change property keeps it too.
        if (!tapering && !myElement->hasProperty(SEW_SEGMENT_CHANGE)) x = transformX(x);
    } else if (level == AElement::COMBINATION || level == AElement::PATTERN) {
        // An origin starts from X 0.0 and its own step is added below, so an origin with a step of
        // 1.5 ends at 1.5 while the pattern X stays at 0.0.
        setMyAbsoluteX(0.0);
        myPatternX = 0.0;
    }
    setMyAbsoluteX(getMyAbsoluteX() + x);
}

void CCommandCreator::trackAlphabet(AElement* element) {
    if (element->getType() == AElement::PATTERN) {
        myDescender = element->getDescender();
        myAscender = element->getAscender();
        // Both flags are cleared first because they belong to one pattern. myBaseline is not
        // touched here: it is read at the combination and holds for the patterns below it.
        myAlphabet = false;
        myShiftedBaseline = false;
        myAlphabetPosition = element->getPosition().x;
        MMU::CRcPtr<PARI::CParameter> ascii = element->getProperty(SEW_PATTERN_ASCII_VALUE);
        const int32_t letter = creatorHasValue(ascii) ? ascii->getValue(PARI::CParameter::TEMP, true)->asLong() : 0;
        // The values 97 to 122 are the ASCII letters a to z, which are placed by transformShifted.
        // The property asks for the same placement for other characters.
        myShiftedBaseline = (letter >= 97 && letter <= 122) ||
                            creatorBool(element->getProperty(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE), false);
        myAlphabet = element->hasProperty(SEW_PATTERN_IS_ALPHABET_TYPE);
    } else if (element->getType() == AElement::COMBINATION) {
        myAscender = myDescender = myBaseline = 0.0;
        // The baseline was set to 0.0 just before and is overwritten only if the operand yields a
        // value, so a combination without one has its letters on 0.0.
        if (AElement::COperandPtr baseline = element->findStateOutput(SEW_BASELINE_POSITION); !baseline.isNull()) {
            creatorOperandValue(baseline, myBaseline);
        }
    }
}

// The fit of the scaled design range into the sewing range: a translator of
// -1 puts it against the lower limit, 0 centres it, 1 puts it against the
// upper limit; a negative scale mirrors it. Letters stand on the baseline.
inline double CCommandCreator::transformX(double /*x*/) {
    const double s = myScaleX;
    const double sign = s >= 0.0 ? 1.0 : -1.0;
    const double t = creatorOperandOrZero(myTranslatorX);
    double target = 0.0;
    if (myAlphabet) {
        target = myShiftedBaseline ? transformShifted(myPatternX, s, sign, t) : transformLetter(myPatternX, s, sign, t);
    } else {
        // Example with a sewing range of -10 to 10, a design range of -2 to 2 and scale 1.5: w is
        // 6 and half is 7. Translator -1 gives base -7, so design X -2 lands on -10. Translator 0
        // gives base 0, and translator 1 gives base 7, so design X 2 lands on 10.
        const double w = sign * (myDesignRangeMax - myDesignRangeMin) * s;
        const double half = ((myAbsoluteXMax - myAbsoluteXMin) - w) / 2.0;
        double base = myAbsoluteXMin + (t + 1.0) * half;
        // Subtracts the scaled design edge that ends up on the left. With a negative scale that is
        // the former right edge: range -2 to 2 at scale -1.5 puts the 2 at -3.
        base -= sign > 0.0 ? s * myDesignRangeMin : s * myDesignRangeMax;
        target = s * myPatternX + base;
    }
    // The result is a step from the current X, not a position. stepXRegular adds it to the current
    // X, and storePatternAbsoluteX adds the current X back to get the target.
    return target - getMyAbsoluteX();
}

double CCommandCreator::transformLetter(double p, double s, double sign, double t) {
    // The room for a letter begins at the baseline rather than at the lower limit. With limits of
    // -10 and 10 and a baseline of 2, low is -8 and 18 remain; a letter 6 wide then leaves half at
    // 6, so translator -1 starts it at -8 and translator 1 starts it at 4, ending at 10.
    const double low = myAbsoluteXMin + myBaseline;
    const double available = myAbsoluteXMax - low;
    const double w = (myDesignRangeMax - myDesignRangeMin) * s * sign;
    const double half = (available - w) / 2.0;
    const double position = sign > 0.0 ? low + (t + 1.0) * half : low - (t - 1.0) * half;
    // Too wide for the room: the reduction holds for the rest of the pattern.
    if (w > 0.0 && available < w) myScaleX = available / w * myScaleX;
    return sign > 0.0 ? (p - myDesignRangeMin) * myScaleX + position : (p - myDesignRangeMin) * myScaleX - position;
}

double CCommandCreator::transformShifted(double p, double s, double sign, double t) {
    double f = 1.0;
    double lower = -10000.0;
    double upper = 10000.0;
    if (myProcessor != nullptr) myProcessor->getPlainRangeX(lower, upper);
    const double width = upper - lower;
    // Applies only when the baseline is practically 0 and the plain range is wider than ascender
    // and descender together. For a positive width f comes to 1 / 0.74, about 1.35; in other cases
    // it stays 1.0.
    if (myBaseline < 0.001 && width > myAscender + myDescender) {
        const double a = width * 0.74;
        if (a > 0.0) f = width / a;
    }
    // The room reaches below the baseline by the descender. The letter is reduced to fit it first,
    // because the position below is derived from the width that results.
    const double low = myAbsoluteXMin + myBaseline - myDescender;
    const double available = myAbsoluteXMax - low;
    double w = (myDesignRangeMax - myDesignRangeMin) * s * sign;
    if (w > 0.0 && available < w) {
        myScaleX = available / w * myScaleX;
        w = (myDesignRangeMax - myDesignRangeMin) * myScaleX * sign;
    }
    const double half = (available - w) / 2.0;
    double position = sign > 0.0 ? low + (t + 1.0) * half : low - (t - 1.0) * half;
    // The enlargement comes after the position has been worked out, so it does not enter into
    // half. It does enter into the descender correction below, which needs the final scale.
    myScaleX *= f;
    if (w > 0.0 && available < w) myScaleX = available / w * myScaleX;
    // Scaling shortens the descender, so the start moves to keep the letter on the baseline. A
    // descender of 2.0 at scale 0.5 is only 1.0 long, and the position rises by the other 1.0; at
    // scale 1.0 nothing moves.
    position += myDescender * (1.0 - std::fabs(myScaleX));
    return sign > 0.0 ? (p - myDesignRangeMin) * myScaleX + position : (p - myDesignRangeMin) * myScaleX - position;
}

// The target absolute X of the pattern's first and last position, kept by the pattern.
void CCommandCreator::storePatternAbsoluteX() {
    // Without a pattern there is nowhere to keep the result, so this ends fatally. createCommand
    // calls it for a pattern origin, after setCurrentElement has recorded the pattern.
    if (myPattern == nullptr) {
        trace(TCSI::TL_ERROR, "CCommandCreator::storePatternAbsoluteX()  no pattern");
        TQX_FATAL();
    }
    auto convert = [this](double v) {
        myPatternX = v;
        // Read again for each of the two values because transformX may reduce myScaleX for a
        // letter as a side effect, and the second conversion should not start from the first one's
        // reduction when a scaler supplies the value.
        creatorOperandValue(myScalerX, myScaleX);
        const double target = transformX(v) + getMyAbsoluteX();
        // Both values go back to 0.0 so that the next conversion starts alike. The pattern origin
        // command, made after this, is therefore created with absolute X 0.0.
        setMyAbsoluteX(0.0);
        myPatternX = 0.0;
        return target;
    };
    const double first = convert(myPattern->getPosition().x);
    const double last = convert(myPattern->getLocalPosition().x);
    myPattern->setFirstAbsoluteX(first);
    myPattern->setLastAbsoluteX(last);
}

void CCommandCreator::stepXReferenced(double& x, int32_t type) {
    // Extent and offset are needed together. If either is null, neither the position nor the
    // caller's x changes.
    if (myRefExtX.isNull() || myRefOffX.isNull()) return;
    switch (myElement->getType()) {
        case AElement::COMBINATION:
        case AElement::PATTERN:
            setMyAbsoluteX(0.0);
            myPatternX = 0.0;
            break;
        case AElement::SEGMENT:
            myPatternX += x;
            break;
        case AElement::ACTION: {
            double ext = creatorOperandOrZero(myRefExtX);
            double off = creatorOperandOrZero(myRefOffX);
            // An odd number of resolution steps across the cutting space moves the offset half a step.
            if (AElement* pattern = patternOf(myElement); pattern != nullptr) {
                MMU::CRcPtr<PARI::CParameter> width = pattern->getProperty(SEW_PATTERN_CUTTING_SPACE_WIDTH);
                AElement::COperandPtr resolution = pattern->findControlInput(SEW_X_AXIS_RESOLUTION);
                MMU::CRcPtr<PARI::CParameter> res = resolution.isNull() ? nullptr : resolution->getParameter();
                if (creatorHasValue(width) && creatorHasValue(res)) {
                    const double step = creatorFloat(res);
                    const double w = width->getValue(PARI::CParameter::TEMP, true)->asDouble();
                    // Adding half a step before the truncation rounds a positive width to whole
                    // steps. Width 1.5 at step 0.5 gives 3.5, cut to 3; that is odd, so the offset
                    // moves by 0.25 towards the side the symmetry property names. A step of 0
                    // counts as no steps and avoids the division.
                    const auto n = step != 0.0 ? static_cast<int64_t>((step / 2.0 + w) / step) : 0;
                    MMU::CRcPtr<PARI::CParameter> right =
                        pattern->getProperty(SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT);
                    if (n % 2 != 0 && creatorHasValue(right))
                        off += creatorBool(right, false) ? step / 2.0 : -step / 2.0;
                }
            }
            // The offset is brought up to the lower limit before the extent is cut, since the cut
            // depends on it. With an upper limit of 10, an offset of 8 and an extent of 5 become 8
            // and 2.
            if (off < myAbsoluteXMin) off = myAbsoluteXMin;
            if (myAbsoluteXMax < off + ext) ext = myAbsoluteXMax - off;
            double dw = myDesignRangeMax - myDesignRangeMin;
            // A design range with practically no width would make the division below blow up. It
            // gets scale 1.0, and the offset alone then decides the position, so that is held to
            // the upper limit as well.
            if (dw > -0.001 && dw < 0.001) {
                myScaleX = 1.0;
                if (myAbsoluteXMax < off) off = myAbsoluteXMax;
            } else {
                myScaleX = ext / dw;
            }
            // With the restart flag, as in the regular step, a start skip begins the X afresh.
            if (myRestartXAtStartSkip && type == eStartSkip) {
                myPatternX = 0.0;
                setMyAbsoluteX(0.0);
            }
            myPatternX += x;
            // Puts the design minimum on the offset and returns the distance from the current X.
            // With a design range of -2 to 2, extent 6 and offset -1 the scale is 1.5, and pattern
            // X 0.0 lands on 2.0.
            x = (myPatternX - myDesignRangeMin) * myScaleX + off - getMyAbsoluteX();
            break;
        }
        default:
            break;
    }
    setMyAbsoluteX(getMyAbsoluteX() + x);
}

// Steps the running position and makes the command from the result, so each call moves the creator
// on by one stitch. myElement must be set. The order matters: the X step comes before the command
// is created, and the accumulated Y is raised before the tapering that uses it.
inline RcCommandPtr CCommandCreator::createCommand() {
    // The action's place in its segment, from the walk where it knows it.
    AElement* owner = myElement != nullptr ? myElement->getOwner() : nullptr;
    // The element's level, asked once.
    const int32_t level = myElement->getType();
    int32_t index = -1;
    if (owner != nullptr && level == AElement::ACTION)
        index =
            mySegment == nullptr || mySegment == owner ? actionIndexOf(myElement) : owner->getChildNumber(myElement);
    int32_t type = commandTypeAt(myElement, index);
    // An action's pattern and whether it tapers, looked up once for the step and the command.
    AElement* pattern = nullptr;
    bool tapering = false;
    if (level == AElement::ACTION) {
        pattern = patternOf(myElement);
        tapering = pattern != nullptr && !pattern->getControlInput(SEW_TAPERING_IS_ACTIVE).isNull();
    }
    int32_t actionIndex = -1;
    // Only a sewn stitch carries its place in the segment as command counter; the others keep -1.
    if (type == eSew && owner != nullptr) actionIndex = index;
    double x = myElement->getX();
    double y = myElement->getY();
    stepY(y, level);
    // The X scaler's value, read once: making the command changes no parameter.
    double scale = 0.0;
    const bool scaled = creatorOperandValue(myScalerX, scale);
    if (isReferenced(myElement)) {
        stepXReferenced(x, type);
    } else {
        stepXRegular(x, type, scaled ? &scale : nullptr, tapering, level);
        if (myCombinationMode && type == ePatternOrigin) storePatternAbsoluteX();
    }
    if (type == eStopSkip) {
        // A stop skip takes back the relative steps made since the last one, then begins a new
        // sum. After steps of 1.0, 0.5 and -0.25 its relative X is -1.25. The absolute X is zeroed
        // before the command is created, so the command shows the return to 0.
        x = -myAccumulatedRelativeX;
        setMyAbsoluteX(0.0);
        myPatternX = 0.0;
        myAccumulatedRelativeX = 0.0;
    } else {
        myAccumulatedRelativeX += x;
    }
    // Without a processor these wide limits serve as the command's window, so its setters have
    // practically nothing to cut off.
    double lower = -10000.0;
    double upper = 10000.0;
    if (myProcessor != nullptr) myProcessor->getPlainRangeX(lower, upper);
    // An element without a command type gives null. By this point the running X has already been
    // stepped for it.
    if (type <= 0) return {};
    RcCommandPtr command = CCommand::create(type, getMyAbsoluteX(), x, y, lower, upper, myElement->getFFX());
    // The sum includes this stitch, and applyTapering below measures the progress along the
    // segment with it.
    myAccumulatedY += command->getMyFFY();
    if (level == AElement::ACTION) {
        AElement* segment = myElement->getOwner();
        if (segment != nullptr && segment->getType() == AElement::SEGMENT &&
            creatorBool(segment->getProperty(SEW_HIDDEN_SEGMENT), false)) {
            command->setMyFlagA(true);
        }
        // A listing keeps the untapered positions. Outside listings the command's X is rewritten
        // here, after the running X has been stepped, so the taper does not feed back into
        // myAbsoluteX.
        if (tapering && !isListing() && segment != nullptr) {
            double length = creatorFloat(controlInputParameter(segment, SEW_SEGMENT_LENGTH));
            applyTapering(command, length, myAccumulatedY, segment->getScaledExtendY(0.01));
        }
    }
    double fx = myElement->getFFX();
    if (scaled) {
        // Puts back the scaler's own value, which transformX may have reduced to fit a letter. The
        // X feed is scaled with the unreduced value.
        myScaleX = scale;
        fx *= myScaleX;
    }
    command->setMyFFX(fx);
    if (myPattern != nullptr) {
        command->setMyDistortionX(creatorFloat(controlInputParameter(myPattern, SEW_DISTORTION_X)));
        command->setMyDistortionY(creatorFloat(controlInputParameter(myPattern, SEW_DISTORTION_Y)));
    }
    myLastCommand = command;
    command->setMyCommandCounter(actionIndex);
    return command;
}

inline RcCommandPtr CCommandCreator::nullChecked(const RcCommandPtr& command, const char* place) {
    // Keeps a null command from reaching the walk: the problem is logged and a sewn stitch at X
    // 0.0 with no feed takes its place. Only if even that cannot be made does it end fatally.
    if (!command.isNull()) return command;
    trace(TCSI::TL_ERROR, place);
    RcCommandPtr emergency = CCommand::create(eSew, 0.0, 0.0, 0.0, -10000, 10000, 0.0);
    if (emergency.isNull()) {
        trace(TCSI::TL_ERROR,
              "CCommandCreator::getNext()  USP::RcCommandPtr pCommandForEmergencyOnly = "
              "USP::CCommand::create(USP::eSew,0.0,0.0,0.0,-10000,10000,0.0);  failed");
        trace(TCSI::TL_ERROR, "CCommandCreator::getNext() pCommandForEmergencyOnly.isNull() !!!!");
        TQX_FATAL();
    }
    trace(TCSI::TL_WARNING, "CCommandCreator::getNext()  pCommandForEmergencyOnly used instead of pC");
    return emergency;
}

// One call, one command, chosen in a fixed order: a running securing run first, then a stop skip
// still owed by a concatenation, then a new command for the current element. Null means that there
// is no element or that hasNext says no. An element without a position ends fatally.
RcCommandPtr CCommandCreator::getNext(bool aSilent, bool aUpdatingFadeAndBreak) {
    if (myElementPosition == nullptr) {
        if (myElement == nullptr) return {};
        trace(TCSI::TL_ERROR, "CCommandCreator::getNext()   myElementPosition = 0 !!!! ");
        TQX_FATAL();
    }
    if (mySMSC.getMyActive()) return nextSecuringCommand(aSilent, aUpdatingFadeAndBreak);
    // Outside combination mode, global processing drops the request for securing stitches at the
    // start before the new command can arm them.
    if (!myCombinationMode && myProcessor != nullptr && myProcessor->isGlobalProcessing()) mySMSC.pendingAtStart = 0;
    const bool entered = myConcatenation.enteredFinalizing || myConcatenation.enteredNotFinalizing;
    if (entered && myConcatenation.pending) return pendingConcatenation(aSilent, aUpdatingFadeAndBreak);
    if (!hasNext()) return {};
    // Asked only when a command is made: the walk asks first at the element it leaves.
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    myElementPosition->getPosition(pattern, segment, action);
    // Read before the command is made; only the concatenation at the end asks.
    const bool finalize = entered && isFinalizing(aSilent);
    // The needle position before this step. The concatenation stitch measures its distance from
    // it, and a securing run is sewn at it.
    const double previousX = getMyAbsoluteX();
    RcCommandPtr command = createCommand();
    if (entered) {
        concatenateAtEnd(command, finalize, previousX, pattern, segment, action, aSilent, aUpdatingFadeAndBreak);
    }
    // Must follow the concatenation: a pending concatenation makes armSecuring decline, and
    // pendingConcatenation then decides about securing after its own stop skip.
    const bool armed = armSecuring(command, previousX, aSilent, aUpdatingFadeAndBreak);
    ++myCommandCount;
    // The new command has been stored as a copy, so this call delivers the first securing stitch
    // instead. The recursion finds the run active and goes to nextSecuringCommand.
    if (armed) {
        return nullChecked(getNext(aSilent, aUpdatingFadeAndBreak),
                           "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!   position: "
                           "if( mySMSC.getMyActive() )");
    }
    // Once a normal stitch has been sewn, securing at the start is no longer due.
    if (mySMSC.pendingAtStart != 0 && !command.isNull() && command->getMyType() == eSew) mySMSC.pendingAtStart = 0;
    // A skipped action still moves the fabric and needle: a stitch becomes a move and a stop skip
    // its moving kind. Other types pass unchanged.
    if (!command.isNull() && myActionSkip) {
        if (command->getMyType() == eSew) command->setMyType(eMove);
        if (command->getMyType() == eStopSkip) command->setMyType(eStopSkipMove);
    }
    return nullChecked(command, "CCommandCreator::getNext()  pC.isNull at very end of the methode");
}

// ---- Securing and concatenation stitches ----------------------------------

namespace {

// The pattern's SEW_PATTERN_TYPE, -1 without one.
int32_t creatorPatternType(AElement* pattern) {
    if (pattern == nullptr) return -1;
    AElement::CParameterPtr type = pattern->getProperty(SEW_PATTERN_TYPE);
    return creatorHasValue(type) ? type->getValue(PARI::CParameter::TEMP, true)->asLong() : -1;
}

constexpr int32_t kSecuringPattern = 31;
constexpr int32_t kConnectingPattern = 44;

}  // namespace

inline bool CCommandCreator::isFinalizing(bool aSilent) {
    AElement::CParameterPtr finalize =
        myProcessor != nullptr ? myProcessor->getStateOutputParameter(SEW_FINALIZE_PATTERN) : nullptr;
    // A silent walk in combination mode asks the pattern itself, other calls the processor's state
    // output. With no value from the chosen source, the pattern counts as finalizing.
    if (aSilent && myPattern != nullptr && myProcessor != nullptr && myProcessor->isCombinationMode()) {
        finalize = myPattern->getProperty(SEW_FINALIZE_PATTERN);
    }
    return creatorBool(finalize, true);
}

void CCommandCreator::enterPattern(AElement* pattern) {
    // Exactly one of the two entered flags is set. Together they mean that this pattern may still
    // get its concatenation, until pendingConcatenation clears both.
    myConcatenation = CConcatenation();
    if (pattern->hasProperty(SEW_FINALIZE_PATTERN) && !creatorBool(pattern->getProperty(SEW_FINALIZE_PATTERN), true)) {
        myConcatenation.enteredNotFinalizing = true;
    } else {
        myConcatenation.enteredFinalizing = true;
    }
    mySMSC = CSecuring();
    if (myCombinationMode) {
        mySMSC.pendingAtStart = countSecuringAtStart();
        mySMSC.pendingAtEnd = countSecuringAtEnd();
    } else if (pattern->hasProperty(SEW_INSERT_SECURING_STITCHES)) {
        mySMSC.pendingAtStart = 1;
    }
}

RcCommandPtr CCommandCreator::getNextSecuringCommand() {
    if (mySMSC.iter < mySecuringData.size()) return *std::next(mySecuringData.begin(), mySMSC.iter);
    trace(TCSI::TL_ERROR, "CCommandCreator::getNextSecuringCommand()  mySMSC.iter == mySecuringData.end()");
    return {};
}

bool CCommandCreator::isInFirstRepeatSegmentInPattern() {
    if (myPattern == nullptr || mySegment == nullptr) return false;
    // A vertically mirrored pattern is walked from its last segment. With four segments its first
    // one has index 3, otherwise index 0. A pattern with a sibling index treats each segment as
    // first, and isInLastRepeatSegmentInPattern treats it likewise as last.
    bool result = myPattern->isMirroredVertical(true) ? mySegmentCount == mySegmentIndex + 1 : mySegmentIndex == 0;
    if (creatorHasValue(controlInputParameter(myPattern, SEW_PATTERN_SIBLING_INDEX))) result = true;
    return result;
}

bool CCommandCreator::isInLastRepeatSegmentInPattern() {
    if (mySegment != nullptr && trace.isEnabled(TCSI::TL_INFO)) {
        std::string title;
        mySegment->getTitle(title);
        trace(TCSI::TL_INFO, "AccumulatedY  CCommandCreator::isInLastRepeatSegmentInPattern()    title = " + title);
    }
    // A segment with repeats still to come is not the last, even when its index is. This also
    // rules out the sibling index case below.
    if (myPattern == nullptr || mySegment == nullptr || mySegment->isRepeatPending()) return false;
    bool result = myPattern->isMirroredVertical(true) ? mySegmentIndex == 0 : mySegmentCount == mySegmentIndex + 1;
    if (creatorHasValue(controlInputParameter(myPattern, SEW_PATTERN_SIBLING_INDEX))) result = true;
    return result;
}

bool CCommandCreator::isFirstStitchInSegment(AElement* element) {
    // Index 1, because index 0 is the start skip.
    return element != nullptr && element->getType() == AElement::ACTION && element->getOwner() != nullptr &&
           element->getOwner()->getChildNumber(element) == 1;
}

bool CCommandCreator::isConnectingPattern() {
    if (myProcessor == nullptr) return false;
    AElement::CParameterPtr type = myProcessor->getStateOutputParameter(SEW_PATTERN_TYPE);
    return creatorHasValue(type) && type->getValue(PARI::CParameter::TEMP, true)->asLong() == kConnectingPattern;
}

int32_t CCommandCreator::getBreakCode() {
    if (myElementPosition == nullptr) return 0;
    int32_t code = myElementPosition->isBreakEP(false, false);
    // The position's own break code takes precedence. Only when it has none, outside combination
    // mode and at the last action of a pattern with securing stitches, does the first securing
    // stitch supply the code, or 1 if the list gives no command.
    if (code == 0 && !myCombinationMode && myElementPosition->isLastSegment(false) &&
        myElementPosition->isLastAction(false, false) && myPattern != nullptr &&
        creatorBool(myPattern->getProperty(SEW_INSERT_SECURING_STITCHES), false)) {
        const RcCommandPtr first = mySecuringData.empty() ? RcCommandPtr() : mySecuringData.front();
        code = first.isNull() ? 1 : first->getMyBreakCode();
    }
    return code;
}

int32_t CCommandCreator::countSecuringAtStart() {
    AElement* combination = myPattern != nullptr ? myPattern->getOwner() : nullptr;
    if (combination == nullptr) return 0;
    const int32_t i = combination->getChildNumber(myPattern);
    if (i <= 0 || creatorPatternType(myPattern) == kConnectingPattern) return 0;
    const int32_t before = creatorPatternType(combination->getChild(i - 1));
    if (before == kSecuringPattern) return 1;
    // The securing pattern may also stand two places before this one, whatever kind of pattern
    // lies between. In either case the answer is 1, not a count of securing patterns.
    if (i > 1 && creatorPatternType(combination->getChild(i - 2)) == kSecuringPattern) return 1;
    return 0;
}

int32_t CCommandCreator::countSecuringAtEnd() {
    AElement* combination = myPattern != nullptr ? myPattern->getOwner() : nullptr;
    if (combination == nullptr) return 0;
    int32_t result = 0;
    for (int32_t i = combination->getChildNumber(myPattern) + 1; i < combination->getChildCount(); ++i) {
        AElement* next = combination->getChild(i);
        if (next == nullptr) continue;
        // Looks over the securing patterns that directly follow and stops at the first other kind.
        // Three in a row still give 1, so one run is made at the end.
        if (creatorPatternType(next) != kSecuringPattern) break;
        result = 1;
    }
    return result;
}

void CCommandCreator::setConcatenationStartX(double x) { myConcatenation.startX = x; }

void CCommandCreator::setConcatenationStart(const RcCommandPtr& command) {
    if (command.isNull()) return;
    setConcatenationStartX(command->getMyAbsoluteX());
    myConcatenation.startCommand = command;
}

double CCommandCreator::orientationSum() {
    if (myProcessor == nullptr) return 0.0;
    // The sum is not reduced to a single turn here; recordStart does that for the start command.
    return static_cast<double>(creatorFloat(myProcessor->getControlInputParameter(SEW_PATTERN_ORIENTATION_ANGLE))) +
           static_cast<double>(creatorFloat(myProcessor->getControlInputParameter(SEW_COMBINATION_ORIENTATION_ANGLE)));
}

void CCommandCreator::taperSecuring(const RcCommandPtr& command) {
    AElement* segment = myElement != nullptr ? myElement->getOwner() : nullptr;
    AElement* pattern = segment != nullptr ? segment->getOwner() : nullptr;
    if (pattern == nullptr || pattern->getControlInput(SEW_TAPERING_IS_ACTIVE).isNull() || isListing()) return;
    const double length = creatorFloat(controlInputParameter(segment, SEW_SEGMENT_LENGTH));
    // The accumulated Y is passed as 0.0, so the stitches of one run are tapered with the same
    // factor and keep together while the fabric goes back and forth.
    applyTapering(command, length, 0.0, segment->getScaledExtendY(0.01));
}

// Hands out the shared list stitch by stitch, then the command held back when the run was armed.
// Each pending count stands for one pass through the list, and the run stays active until the last
// pass is done.
RcCommandPtr CCommandCreator::nextSecuringCommand(bool aSilent, bool aUpdatingFadeAndBreak) {
    RcCommandPtr command;
    if (mySMSC.iter < mySecuringData.size()) {
        if (RcCommandPtr c = getNextSecuringCommand(); !c.isNull()) {
            double lower = -10000.0;
            double upper = 10000.0;
            if (myProcessor != nullptr) myProcessor->getPlainRangeX(lower, upper);
            // The list's X values are offsets from the place where the run was armed. An entry of
            // 0.25 with baseX 1.5 is sewn at 1.75, and the plain range still limits it.
            command = CCommand::create(c->getMyType(), mySMSC.baseX + c->getMyAbsoluteX(),
                                       c->getMyXDistanceToNextAbsX(), c->getMyFFY(), lower, upper, 0.0);
            taperSecuring(command);
            command->setMyFlagB(true);
        }
        // Advances for a null entry too. That call then yields the emergency stitch, and the run
        // goes on with the next entry.
        ++mySMSC.iter;
    } else {
        command = mySMSC.stored;
        bool restart = false;
        const char* place = nullptr;
        if (mySMSC.pendingAtStart > 0) {
            // A count of 2 drops to 1 and the list runs again; a count of 1 drops to 0 and the
            // stored command goes out. As each pass lowers a count, the recursion ends even when
            // the list is empty.
            restart = --mySMSC.pendingAtStart > 0;
            place =
                "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!  position: // pc ist "
                "letzter command aus den SecuringData ";
        } else if (mySMSC.pendingAtEnd > 0) {
            restart = --mySMSC.pendingAtEnd > 0;
            place =
                "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!  position: if "
                "(mySMSC.getPendingAtEnd() > 0)";
            // Only the command that closes a run at the end gets the break code. In combination
            // mode this further requires that the pattern's own property asked for the run.
            if (!restart && (!myCombinationMode || mySMSC.armedByPattern) && !command.isNull()) {
                const RcCommandPtr first = mySecuringData.empty() ? RcCommandPtr() : mySecuringData.front();
                command->setMyBreakCode(first.isNull() ? 1 : first->getMyBreakCode());
            }
        }
        if (restart) {
            mySMSC.iter = 0;
            return nullChecked(getNext(aSilent, aUpdatingFadeAndBreak), place);
        }
        // A pattern of a function chain is secured once.
        AElement::CParameterPtr chain = controlInputParameter(myPattern, SEW_FUNCTION_CHAIN_IS_ACTIVE);
        if (creatorHasValue(chain) && !creatorBool(chain, true) && !isListing() && !aSilent) {
            myPattern->resetSecuringStitchRequest();
        }
        mySMSC.myActive = false;
    }
    if (command.isNull()) {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "CCommandCreator::getNext()  pC.isNull on mySMSC.getMyActive()    aSilent = " << aSilent
               << "    aUpdatingFadeAndBreak = " << aUpdatingFadeAndBreak;
        }
        return nullChecked(command, "CCommandCreator::getNext()  pC.isNull on mySMSC.getMyActive()");
    }
    return command;
}

RcCommandPtr CCommandCreator::pendingConcatenation(bool aSilent, bool aUpdatingFadeAndBreak) {
    // Clearing both entered flags allows one concatenation per pattern; they are set again when
    // the next pattern is entered.
    myConcatenation.enteredFinalizing = false;
    myConcatenation.enteredNotFinalizing = false;
    myConcatenation.pending = false;
    myConcatenation.startRecorded = false;
    double lower = -10000.0;
    double upper = 10000.0;
    if (myProcessor != nullptr) myProcessor->getPlainRangeX(lower, upper);
    // The stop skip that concatenateAtEnd turned into a stitch is delivered here. The needle
    // stands at startX, so a relative X of -startX brings it back to 0: from 1.5 the step is -1.5.
    RcCommandPtr command = CCommand::create(eStopSkip, 0.0, -myConcatenation.startX, 0.0, lower, upper, 0.0);
    if (myPattern != nullptr) setConcatenationStartX(myConcatenation.startX);
    command->setMyIsConcatenationStitch(true);
    command->setMyOrientationAngle1(static_cast<float>(myConcatenation.angle));
    const bool connecting = isConnectingPattern();
    if (connecting) command->setMyIsConnectingStitch(true);
    bool arm = myCombinationMode && mySMSC.pendingAtEnd > 0;
    bool asked = false;
    if (myPattern != nullptr && creatorBool(myPattern->getProperty(SEW_INSERT_SECURING_STITCHES), false) && !aSilent) {
        arm = true;
        asked = true;
        IElementPosition* walk = myProcessor != nullptr ? myProcessor->getCurrentIterator() : nullptr;
        // On the second action, unless that is also the last, the run counts as one at the start;
        // elsewhere it counts as one at the end and may receive a break code.
        if (walk != nullptr && walk->isSecondAction() && !walk->isLastAction(false, false)) {
            mySMSC.pendingAtStart = 1;
        } else {
            mySMSC.pendingAtEnd = 1;
        }
    }
    // A connecting pattern gets no securing stitches here, even if its property asks for them.
    if (arm && !connecting) {
        mySMSC.armedByPattern = asked;
        mySMSC.myActive = true;
        if (!aSilent && !aUpdatingFadeAndBreak && myProcessor != nullptr) myProcessor->saveIterator(true);
        mySMSC.stored = RcCommandPtr(command->clone());
        mySMSC.iter = 0;
        // The concatenation stitch has just been sewn at startX, so the securing stitches go
        // there, before the stored stop skip.
        mySMSC.baseX = myConcatenation.startX;
        return nullChecked(getNext(aSilent, aUpdatingFadeAndBreak),
                           "CCommandCreator::getNext()  recursive call returned pCommand.isNull() !!!!   position: // "
                           "diese securingStitches kommen OnTheFly rein....");
    }
    return command;
}

inline void CCommandCreator::recordStart(const RcCommandPtr& command, bool finalize, bool aSilent,
                                         bool aUpdatingFadeAndBreak) {
    // Takes the first start skip of a finalizing pattern as the place to come back to.
    // startRecorded limits this to one per pattern, so later segments do not move the start.
    if (myConcatenation.startRecorded || myElement == nullptr || myElement->getType() != AElement::ACTION ||
        !isInFirstRepeatSegmentInPattern() || !finalize || command.isNull() || command->getMyType() != eStartSkip) {
        return;
    }
    // The loop below takes off whole turns: 350 and 30 give 380, which becomes 20. Exactly 360
    // stays, and so does a negative sum.
    double angle = command->getMyOrientationAngle1() + orientationSum();
    while (angle > 360.0) angle -= 360.0;
    command->setMyOrientationAngle1(angle);
    myConcatenation.startCommand = command;
    setConcatenationStartX(command->getMyAbsoluteX());
    myConcatenation.startRecorded = true;
    // Silent calls and calls that update fading and breaks leave the processor's saved iterator
    // alone.
    if (!aSilent && !aUpdatingFadeAndBreak && myProcessor != nullptr) myProcessor->saveIterator(false);
}

inline void CCommandCreator::concatenateAtEnd(const RcCommandPtr& command, bool finalize, double previousX,
                                              int32_t pattern, int32_t segment, int32_t action, bool aSilent,
                                              bool aUpdatingFadeAndBreak) {
    bool lastAction = false;
    // The last action matters only to a real call on a pattern that is not finalizing. In silent
    // or updating calls it stays false, so such a pattern gets no concatenation stitch there. The
    // indices were read before the command was made.
    if (!aSilent && !aUpdatingFadeAndBreak && !finalize && myElement != nullptr) {
        AElement* combination = myElement->getRoot();
        AElement* p = combination != nullptr && pattern >= 0 ? combination->getChild(pattern) : nullptr;
        AElement* s = p != nullptr && segment >= 0 ? p->getChild(segment) : nullptr;
        lastAction = s != nullptr && s->getChildCount() >= 1 && action == s->getChildCount() - 1;
    }
    if (command.isNull()) {
        trace(TCSI::TL_ERROR,
              "CCommandCreator::getNext()  pC.isNull on CONCATENATION STITCH   >>>>>>> START CS  --> hier muss der CS "
              "berechnet und ausgelöst werden.  next pC->getType() will fail!!!!");
        TQX_FATAL();
    }
    // Two events can close the pattern: the stop skip when finalizing, the segment's last action
    // when not. Other commands are merely looked at as a possible start.
    if (!((finalize && command->getMyType() == eStopSkip) || (!finalize && lastAction))) {
        recordStart(command, finalize, aSilent, aUpdatingFadeAndBreak);
        return;
    }
    if (!isInLastRepeatSegmentInPattern()) return;
    // Outside combination mode the stitch is made only where the walk breaks, and not for a
    // listing.
    if (!myCombinationMode && (isListing() || getBreakCode() == 0)) return;
    myConcatenation.pending = true;
    bool atEnd = false;
    // The way from the last needle position back to the recorded start: from 1.5 to a start at
    // -0.5 the distance is -2.0.
    double distance = myConcatenation.startX - previousX;
    myConcatenation.ffx = command->getMyFFX();
    myConcatenation.ffy = command->getMyFFY();
    if (!finalize) {
        // A pattern that is not finalized does not go back to its start. The stitch is made on the
        // spot, so startX has to move to the previous X before the command takes its position from
        // it below.
        distance = 0.0;
        setConcatenationStartX(previousX);
        atEnd = true;
        if (myProcessor != nullptr) myProcessor->saveIterator(false);
    }
    command->setMyIsConcatenationStitch(true);
    command->setMyXDistanceToNextAbsX(distance);
    command->setMyAbsoluteX(myConcatenation.startX);
    command->setMyFFX(myConcatenation.ffx);
    command->setMyFFY(myConcatenation.ffy);
    // The closing command becomes an ordinary stitch. With pending set above, the next call of
    // getNext delivers the stop skip in its place.
    command->setMyType(eSew);
    if (isConnectingPattern()) command->setMyIsConnectingStitch(true);
    const double angle = orientationSum();
    command->setMyOrientationAngle1(angle);
    myConcatenation.angle = angle;
    myConcatenation.startCommand = command;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "    CONCATENATION STITCH   CS_AtEnd = " << atEnd << "  type = " << command->getMyType()
           << "  distance = " << distance << "  absoluteX = " << command->getMyAbsoluteX()
           << "  FFX = " << command->getMyFFX() << "  FFY = " << command->getMyFFY() << "  angle = " << angle;
    }
}

inline bool CCommandCreator::armSecuring(const RcCommandPtr& command, double previousX, bool aSilent,
                                         bool aUpdatingFadeAndBreak) {
    // A run already active or a pending concatenation rules out a new run, and only actions can
    // start one.
    if (mySMSC.getMyActive() || myConcatenation.pending || myElement == nullptr ||
        myElement->getType() != AElement::ACTION) {
        return false;
    }
    const bool stopSkip = !command.isNull() && command->getMyType() == eStopSkip;
    bool arm = false;
    if (!myCombinationMode) {
        if (myPattern == nullptr || !creatorBool(myPattern->getProperty(SEW_INSERT_SECURING_STITCHES), false)) {
            return false;
        }
        const bool atStart =
            mySMSC.pendingAtStart != 0 && isInFirstRepeatSegmentInPattern() && isFirstStitchInSegment(myElement);
        const bool atEnd = stopSkip && isInLastRepeatSegmentInPattern();
        if (!atStart && !atEnd) return false;
        arm = true;
        // The count tells nextSecuringCommand which end it is working for. A start run already has
        // its count from enterPattern; in combination mode both counts come from there.
        if (stopSkip && !isFirstStitchInSegment(myElement)) mySMSC.pendingAtEnd = 1;
    } else {
        if (mySMSC.pendingAtStart == 0 && mySMSC.pendingAtEnd == 0) return false;
        const bool atStart =
            isInFirstRepeatSegmentInPattern() && mySMSC.pendingAtStart != 0 && isFirstStitchInSegment(myElement);
        const bool atEnd = isInLastRepeatSegmentInPattern() && mySMSC.pendingAtEnd != 0 && stopSkip;
        if (!atStart && !atEnd) return false;
        arm = true;
    }
    if (!arm) return false;
    mySMSC.armedByPattern = false;
    mySMSC.myActive = true;
    if (!aSilent && !aUpdatingFadeAndBreak && myProcessor != nullptr) myProcessor->saveIterator(true);
    // Keeps a copy, since the command itself is dropped by getNext for this call. The copy goes
    // out after the last securing stitch.
    mySMSC.stored = command.isNull() ? RcCommandPtr() : RcCommandPtr(command->clone());
    mySMSC.iter = 0;
    // The run is sewn before the held command takes effect, therefore at the X the needle had
    // before that command's step.
    mySMSC.baseX = previousX;
    return true;
}

// Gives the share of the full width at this point of the segment, from 0.0 to 1.0. Where it
// returns early, factor and centre keep what the caller put in; applyTapering presets 1.0 and 0.0,
// which means no taper.
void CCommandCreator::getTaperingFactor(double& factor, double& centre, double length, double accumulatedY,
                                        double extend) {
    auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    double l = round2(length);
    const double e = round2(extend);
    if (mySegment == nullptr) return;
    MMU::CRcPtr<PARI::CParameter> centreLine =
        controlInputParameter(mySegment, SEW_SEGMENT_TAPERING_CENTER_LINE_POSITION);
    if (creatorHasValue(centreLine)) centre = centreLine->getValue(PARI::CParameter::TEMP, true)->asDouble();
    if (!creatorHasValue(controlInputParameter(mySegment, SEW_SEGMENT_LENGTH)) ||
        !creatorHasValue(controlInputParameter(mySegment, SEW_SEGMENT_ACCUMULATED_LENGTH))) {
        return;
    }
    bool forward = true;
    if (MMU::CRcPtr<PARI::CParameter> angle = controlInputParameter(mySegment, SEW_SEGMENT_TAPERING_ANGLE);
        creatorHasValue(angle)) {
        const float a = creatorFloat(angle);
        if (a < 0.0F) forward = false;
        // An angle within a tenth of a degree of 0 means no taper.
        if (a >= -0.1F && a < 0.1F) return;
    }
    // A length rounded to 0 is raised to 0.001 so that the divisions below stay finite.
    if (l >= 0.0 && l < 0.001) l = 0.001;
    if (forward) {
        // Widens along the segment: 2.5 sewn out of a length of 10 gives 0.25.
        factor = accumulatedY / l;
    } else {
        double v = 0.0;
        if (e > 0.0) {
            // Narrows towards the end. v becomes the negative remainder that lines the last repeat
            // up with the segment's end: length 10 and extend 3 run 10, 7, 4, 1, -2. At
            // accumulated Y 4 the quotient is 0.2, and the inversion below makes the factor 0.8.
            v = l;
            while (v >= 0.0) v -= e;
        }
        factor = std::clamp((accumulatedY + v) / l, 0.0, 1.0);
    }
    factor = std::clamp(factor, 0.0, 1.0);
    if (!forward) factor = 1.0 - factor;
}

void CCommandCreator::applyTapering(const RcCommandPtr& command, double segmentLength, double accumulatedY,
                                    double extendY) {
    if (mySegment == nullptr || command.isNull()) return;
    const double a0 = command->getMyAbsoluteX();
    double factor = 1.0;
    double centre = 0.0;
    double w = myDesignRangeMax - myDesignRangeMin;
    double ws = w;
    getTaperingFactor(factor, centre, segmentLength, accumulatedY, extendY);
    // A segment marked to break at its end is drawn wholly onto the centre line, whatever the
    // computed factor says.
    if (mySegment->hasProperty(SEW_BREAK_AT_END)) factor = 0.0;
    if (creatorOperandValue(myScalerX, myScaleX)) ws = std::fabs(ws * myScaleX);
    if (AElement* owner = mySegment->getOwner(); owner != nullptr) {
        MMU::CRcPtr<PARI::CParameter> scale = owner->getProperty(SEW_PATTERN_SCALE_X);
        if (creatorHasValue(scale)) w = std::fabs(w * scale->getValue(PARI::CParameter::DEFAULT, true)->asDouble());
    }
    // Offsets the stitch by half the difference between the pattern's default width and its scaled
    // width, towards the side the translator names. Widths 6 and 4 with translator 1 give 1.0;
    // without a translator the offset is 0.
    const double h = std::fabs(w - ws) / 2.0 * creatorOperandOrZero(myTranslatorX);
    // Blends the untapered X with the centre line. For X 2.0, factor 0.25 and no offset, centre 0
    // gives 0.5; centre 1 with a scaled width of 4 gives 0.5 + 1.5 = 2.0.
    const double a = a0 * factor + (1.0 - factor) * (ws / 2.0 * centre) + h;
    switch (command->getMyType()) {
        case eCombinationOrigin:
        case ePatternOrigin:
        case eSegmentOrigin:
            break;
        case eStopSkip:
            command->setMyAbsoluteX(0.0);
            // The way back to 0 starts from the last tapered position, because the relative steps
            // summed in createCommand belong to the untapered path.
            command->setMyXDistanceToNextAbsX(-myLastTaperedAbsoluteX);
            break;
        default:
            command->setMyAbsoluteX(a);
            command->setMyXDistanceToNextAbsX(a - myLastTaperedAbsoluteX);
            break;
    }
    // Read back from the command because its setter rounds to 0.001 and keeps to the window.
    // Origins pass through here as well, so the next stitch measures from them.
    myLastTaperedAbsoluteX = command->getMyAbsoluteX();
}

void CCommandCreator::setSecuringData(const CCommandList& list) {
    mySecuringData.clear();
    for (const RcCommandPtr& command : list) {
        // Copies are stored so that later changes to the caller's commands do not reach the shared
        // list. Null entries are kept as null. A run in progress holds an index, so it goes on at
        // the same place in the new list.
        mySecuringData.push_back(command.isNull() ? RcCommandPtr() : RcCommandPtr(command->clone()));
    }
}

void CCommandCreator::setDefaultSecuringData() {
    CCommandList list;
    // The feeds add up to 0: the fabric goes to 0.125, -0.125, 0.125, -0.125 and back to 0, so the
    // pattern continues where it was interrupted.
    for (double ffy : {0.125, -0.25, 0.25, -0.25, 0.125}) {
        list.push_back(CCommand::create(eSew, 0.0, 0.0, ffy, -10000.0, 10000.0, 0.0));
    }
    setSecuringData(list);
}

}  // namespace USP
