/*
 * Supplies the fallback behaviour of a sewing axis and the range arithmetic that concrete axes can
 * share. Many fallbacks only trace that the axis is not available, while several for emphasis,
 * needle bar clutch and thread tension end in a failed assertion. A traversing range is rounded,
 * limited to what the actuator reports, stored, marked as pending and sent. A move passes through
 * prepareRangeMove, which sends a pending range first and then limits the target. The actuator
 * limits are read again for each check, so they may change between calls.
 */
#include "swc/cswclogicalaxis.h"

#include <cmath>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "swc/cswchelper.h"
#include "swc/swctrace.h"

namespace SWC {

// One switch for all axes: while it is false, prepareRangeMove grants no move.
bool CSwcLogicalAxis::myActuationsEnabled = true;
bool CSwcLogicalAxis::mySharedMode = false;

namespace {

// Values closer than this count as equal. It is a tenth of the rounding step below, so
// neighbouring steps still count as different.
constexpr float kCSwcLogicalAxisTolerance = 0.001f;
constexpr float kCSwcLogicalAxisStep = 0.01f;

// Ends a call that has no meaningful fallback. The line is passed in so that the assertion names
// the calling method and not this helper.
[[noreturn]] void cswcLogicalAxisMisuse(const char* operation, int line) {
    trace(TCSI::TL_ERROR, std::string("CSwcLogicalAxis::") + operation + "()  base class does nothing");
    ::assertionFailedAt(__FILE__, line);
}

// The same for setters, with the rejected value added to the trace.
template <typename T>
[[noreturn]] void cswcLogicalAxisMisuseWith(const char* operation, T value, int line) {
    auto writer = trace.writer(TCSI::TL_ERROR);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "CSwcLogicalAxis::" << operation << "( " << value << " )  base class does nothing";
    ::assertionFailedAt(__FILE__, line);
}

// Written as a negated "less than", so a NaN on either side counts as a difference.
bool cswcLogicalAxisDiffers(float a, float b) { return !(std::fabs(a - b) < kCSwcLogicalAxisTolerance); }

}  // namespace

CSwcLogicalAxis::CSwcLogicalAxis(const char* name) : myName(name != nullptr ? name : "None") {}

CSwcLogicalAxis::~CSwcLogicalAxis() = default;

float CSwcLogicalAxis::roundToStepFloat(float value, float step) {
    const double scaled = static_cast<double>(value) / step;
    const double rounded = scaled >= 0.0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    return static_cast<float>(rounded * step);
}

// Leaves value untouched when it returns false, so a caller can preset a default.
bool CSwcLogicalAxis::getPublishedFloat(int32_t id, float& value) {
    const auto parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    value = parameter->getValue(PARI::CParameter::TEMP, true)->asFloat();
    return true;
}

void CSwcLogicalAxis::traceNotAvailable() const { trace(TCSI::TL_INFO, myNotAvailableMessage); }

// The text in what must open the parenthesis, because the line closes it after the value.
void CSwcLogicalAxis::traceLimited(const char* what, float value, float limit) const {
    std::string position;
    CSwcHelper::traceCurrentPosition(position);
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_MASTER);
    if (BTI::ITypedWriter* w = writer.get())
        *w << myName << what << value << " )  is out of range!!! It will be Limited to " << limit
           << " CombinationInfo: " << position;
}

// Zeroed first because the fallback getters leave their argument untouched. An axis that overrides
// neither getter therefore has the range 0 to 0, and limiting to it yields 0.
void CSwcLogicalAxis::readActuatorRange(float& lower, float& upper) {
    lower = 0.0f;
    upper = 0.0f;
    getMaxNegativeValue(lower);
    getMaxPositiveValue(upper);
}

// Returns true when the caller has to carry out the move, with aValue already limited to the
// actuator range. False means that the axis is missing, actuations are off, or the target is
// already reached.
bool CSwcLogicalAxis::prepareRangeMove(float& aValue, const char* moveTrace) {
    if (!isAxisAvailable()) {
        traceNotAvailable();
        return false;
    }
    // Written before the checks below, so the trace shows the requested value even when no move
    // follows. The format must take exactly one floating-point value; longer text is cut to the
    // buffer.
    if (moveTrace != nullptr && trace.isEnabled(TCSI::TL_INFO)) {
        char text[128];
        std::snprintf(text, sizeof(text), moveTrace, static_cast<double>(aValue));
        trace(TCSI::TL_INFO, TCSI::TC_OUT, text);
    }
    float actual = 0.0f;
    // A true result forces the move whatever the distance. Only on false is the tolerance check
    // below decisive, and actual is then 0 if the getter left it untouched.
    const bool differs = getActualValue(actual);
    if (!myActuationsEnabled) return false;
    // Compares the request before it is limited. With an upper limit of 4.5 and the axis at 4.5, a
    // request of 6.0 still counts as a move and goes out as 4.5.
    if (!differs && std::fabs(aValue - actual) < kCSwcLogicalAxisTolerance) return false;
    // The range has to go out before the move that relies on it.
    if (myMaxTraversingRangeIsPending) doSendMaxTraversingRange();
    limitToRange(aValue);
    return true;
}

bool CSwcLogicalAxis::doDisableAxis() {
    traceNotAvailable();
    return false;
}
bool CSwcLogicalAxis::doDisableAxisSecondary() {
    traceNotAvailable();
    return false;
}
bool CSwcLogicalAxis::doEnableAxis() {
    traceNotAvailable();
    return false;
}
bool CSwcLogicalAxis::doEnableAxisSecondary() {
    traceNotAvailable();
    return false;
}
void CSwcLogicalAxis::doMove(float, float, float) { traceNotAvailable(); }
void CSwcLogicalAxis::doMove(bool) { traceNotAvailable(); }
void CSwcLogicalAxis::doMove(float) { traceNotAvailable(); }
void CSwcLogicalAxis::doMove() { traceNotAvailable(); }
void CSwcLogicalAxis::doSendMaxTraversingRange() { traceNotAvailable(); }
void CSwcLogicalAxis::doSkipStitch(bool, bool, bool) { traceNotAvailable(); }
// The fallback leaves the argument untouched, so callers need to initialise it.
bool CSwcLogicalAxis::getActualValue(bool&) {
    traceNotAvailable();
    return false;
}
bool CSwcLogicalAxis::getActualValue(float&) {
    traceNotAvailable();
    return false;
}
float CSwcLogicalAxis::getEmphasis() { ::assertionFailedAt(__FILE__, __LINE__); }
void CSwcLogicalAxis::getEmphasis(float&) { cswcLogicalAxisMisuse("getEmphasis", __LINE__); }
void CSwcLogicalAxis::getLastValue(bool&) { traceNotAvailable(); }
void CSwcLogicalAxis::getLastValue(float&) { traceNotAvailable(); }
void CSwcLogicalAxis::getAuxiliaryValue(float&) { traceNotAvailable(); }
void CSwcLogicalAxis::getMaxNegativeValue(long&) { traceNotAvailable(); }
void CSwcLogicalAxis::getMaxNegativeValue(float&) { traceNotAvailable(); }
void CSwcLogicalAxis::getMaxPositiveValue(long&) { traceNotAvailable(); }
void CSwcLogicalAxis::getMaxPositiveValue(float&) { traceNotAvailable(); }
// Gives the stored traversing range, which can be narrower than the actuator limits from the
// getMax methods.
void CSwcLogicalAxis::getRange(float& aLowerBound, float& aUpperBound) {
    aLowerBound = myMaxTraversingRangeMmLowerBound;
    aUpperBound = myMaxTraversingRangeMmUpperBound;
}
void CSwcLogicalAxis::getMinNegativeValue(long&) { traceNotAvailable(); }
void CSwcLogicalAxis::getMinNegativeValue(float&) { traceNotAvailable(); }
void CSwcLogicalAxis::getMinPositiveValue(long&) { traceNotAvailable(); }
void CSwcLogicalAxis::getMinPositiveValue(float&) { traceNotAvailable(); }
bool CSwcLogicalAxis::getMyIsNeedleBarClutchInvolved() {
    cswcLogicalAxisMisuse("getMyIsNeedleBarClutchInvolved", __LINE__);
}
float CSwcLogicalAxis::getMyLastThreadTension() { return -1.0f; }
bool CSwcLogicalAxis::getMyNeedleBarClutchHasToBeEnabled() {
    cswcLogicalAxisMisuse("getMyNeedleBarClutchHasToBeEnabled", __LINE__);
}
bool CSwcLogicalAxis::getMyNeedleBarClutchHasToBeEngaged() {
    cswcLogicalAxisMisuse("getMyNeedleBarClutchHasToBeEngaged", __LINE__);
}
float CSwcLogicalAxis::getMyParamPtrThreadTension() { cswcLogicalAxisMisuse("getMyParamPtrThreadTension", __LINE__); }
float CSwcLogicalAxis::getMyThreadTensionShiftOffset() { ::assertionFailedAt(__FILE__, __LINE__); }
bool CSwcLogicalAxis::isReserved() { return false; }
// An axis has to override this to move at all through prepareRangeMove, which stops on false.
bool CSwcLogicalAxis::isAxisAvailable() { return false; }
void CSwcLogicalAxis::reset() {}
void CSwcLogicalAxis::setEmphasis(float aValue) { cswcLogicalAxisMisuseWith("setEmphasis", aValue, __LINE__); }
void CSwcLogicalAxis::setAuxiliaryValue(const float&) { traceNotAvailable(); }
void CSwcLogicalAxis::setMyIsNeedleBarClutchInvolved(bool aValue) {
    cswcLogicalAxisMisuseWith("setMyIsNeedleBarClutchInvolved", aValue, __LINE__);
}
void CSwcLogicalAxis::setMyIsNeedleBarClutchInvolvedAlways(bool) {}
void CSwcLogicalAxis::setMyNeedleBarClutchHasToBeEnabled(bool aValue) {
    cswcLogicalAxisMisuseWith("setMyNeedleBarClutchHasToBeEnabled", aValue, __LINE__);
}
void CSwcLogicalAxis::setMyNeedleBarClutchHasToBeEngaged(bool aValue) {
    cswcLogicalAxisMisuseWith("setMyNeedleBarClutchHasToBeEngaged", aValue, __LINE__);
}
void CSwcLogicalAxis::setMyThreadTension(float aValue) {
    cswcLogicalAxisMisuseWith("setMyThreadTension", aValue, __LINE__);
}
void CSwcLogicalAxis::setMyThreadTensionValue(float aValue) {
    cswcLogicalAxisMisuseWith("setMyThreadTensionValue", aValue, __LINE__);
}
void CSwcLogicalAxis::setOffset(float aValue) { cswcLogicalAxisMisuseWith("setOffset", aValue, __LINE__); }

void CSwcLogicalAxis::setMaxTraversingRange(float aValueLowerBound, float aValueUpperBound, float aMaxStroke,
                                            bool aForce) {
    // Rounded before the comparison so that differences below the step do not trigger another
    // send.
    float lowerBound = roundToStepFloat(aValueLowerBound, kCSwcLogicalAxisStep);
    float upperBound = roundToStepFloat(aValueUpperBound, kCSwcLogicalAxisStep);
    float stroke = roundToStepFloat(aMaxStroke, kCSwcLogicalAxisStep);
    const bool differs = cswcLogicalAxisDiffers(stroke, myMaxStroke) ||
                         cswcLogicalAxisDiffers(lowerBound, myMaxTraversingRangeMmLowerBound) ||
                         cswcLogicalAxisDiffers(upperBound, myMaxTraversingRangeMmUpperBound);
    // The comparison uses the request before limiting. If 5.0 was stored as 4.5, asking for 5.0
    // again still differs and is sent again. A forced call skips this shortcut, as does an axis
    // that does not restrict itself to changed ranges.
    if (myNotifyDifferentMaxTraversingRangeOnly && !aForce && !differs) return;

    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    readActuatorRange(lowerLimit, upperLimit);
    lowerLimit = roundToStepFloat(lowerLimit, kCSwcLogicalAxisStep);
    upperLimit = roundToStepFloat(upperLimit, kCSwcLogicalAxisStep);
    if (lowerLimit > lowerBound) {
        traceLimited("::setMaxTraversingRange( aValueLowerBound = ", lowerBound, lowerLimit);
        lowerBound = lowerLimit;
    }
    if (upperLimit < upperBound) {
        traceLimited("::setMaxTraversingRange( aValueUpperBound = ", upperBound, upperLimit);
        upperBound = upperLimit;
    }
    // The stroke may not exceed the actuator's full width: limits of -3.0 and 4.5 allow 7.5, so a
    // request of 9.0 is stored as 7.5.
    if (stroke > upperLimit - lowerLimit) {
        traceLimited("::setMaxTraversingRange( aMaxStroke = ", stroke, upperLimit - lowerLimit);
        stroke = upperLimit - lowerLimit;
    }
    setMyMaxStroke(stroke);
    setMyMaxTraversingRangeMmLowerBound(lowerBound);
    setMyMaxTraversingRangeMmUpperBound(upperBound);
    // Set before sending, so that prepareRangeMove sends the range again ahead of a move for as
    // long as the flag stays set.
    myMaxTraversingRangeIsPending = true;
    doSendMaxTraversingRange();
}

// Limits on its own as well, so a direct call cannot store more than the actuator width. The
// limits are not rounded here, so a limited value may lie between two steps.
void CSwcLogicalAxis::setMyMaxStroke(float aValue) {
    const float value = roundToStepFloat(aValue, kCSwcLogicalAxisStep);
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    readActuatorRange(lowerLimit, upperLimit);
    const float width = upperLimit - lowerLimit;
    if (width < value) {
        traceLimited("::setMyMaxStroke( aValue = ", value, width);
        myMaxStroke = width;
    } else {
        myMaxStroke = value;
    }
}

// Checks only against the actuator's lower limit; the order of lower and upper bound is left to
// the caller.
void CSwcLogicalAxis::setMyMaxTraversingRangeMmLowerBound(float aValue) {
    const float value = roundToStepFloat(aValue, kCSwcLogicalAxisStep);
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    readActuatorRange(lowerLimit, upperLimit);
    if (lowerLimit > value) {
        traceLimited("::setMyMaxTraversingRangeMmLowerBound( aValue = ", value, lowerLimit);
        myMaxTraversingRangeMmLowerBound = lowerLimit;
    } else {
        myMaxTraversingRangeMmLowerBound = value;
    }
}

void CSwcLogicalAxis::setMyMaxTraversingRangeMmUpperBound(float aValue) {
    const float value = roundToStepFloat(aValue, kCSwcLogicalAxisStep);
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    readActuatorRange(lowerLimit, upperLimit);
    if (upperLimit < value) {
        traceLimited("::setMyMaxTraversingRangeMmUpperBound( aValue = ", value, upperLimit);
        myMaxTraversingRangeMmUpperBound = upperLimit;
    } else {
        myMaxTraversingRangeMmUpperBound = value;
    }
}

// Limits a move target to the actuator range, not to the stored traversing range, and does so
// without a trace.
void CSwcLogicalAxis::limitToRange(float& aValue) {
    float lowerLimit = 0.0f;
    float upperLimit = 0.0f;
    readActuatorRange(lowerLimit, upperLimit);
    if (aValue < lowerLimit) {
        aValue = lowerLimit;
    } else if (aValue > upperLimit) {
        aValue = upperLimit;
    }
}

}  // namespace SWC
