/*
 * Sends needle positions across the seam together with their neighbours and reports position and
 * limits from the last published state. A move first delivers a traversing range that is still
 * pending, then limits the current position, sends it and remembers the limited value. Position
 * queries compare the published steps, converted to millimetres, with that remembered value. Limit
 * queries use fixed defaults without a receiver and leave the argument alone until a state is
 * known.
 */
#include "swc/cswcaxisneedlepositionx.h"

#include <cmath>
#include <cstdio>

#include "npxi/cmsgnpxstatechanged.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

float cswcAxisNeedlePositionXNeverPositive(float value) { return value > 0.0f ? -value : value; }
long cswcAxisNeedlePositionXNeverPositive(long value) { return value > 0 ? -value : value; }

}  // namespace

CSwcAxisNeedlePositionX::CSwcAxisNeedlePositionX(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no NeedlePositionX available !!!";
}

CSwcAxisNeedlePositionX::~CSwcAxisNeedlePositionX() = default;

bool CSwcAxisNeedlePositionX::isAxisAvailable() { return NPXI::CMsgNPXMoveToPositionMm::getReceiverCount() > 0; }

void CSwcAxisNeedlePositionX::doMove(float aPreviousValue, float aCurrentValue, float aNextValue) {
    if (!isAxisAvailable()) {
        traceNotAvailable();
        return;
    }
    // Tracing comes before the actuation check, so a move that is then held back still shows up in
    // the trace. The level is tested first to spare the formatting.
    if (trace.isEnabled(TCSI::TL_INFO)) {
        char text[160];
        std::snprintf(text, sizeof(text), "NPX  CSwcAxisNeedlePositionX::doMove( aPreviousValue = %3.3f",
                      aPreviousValue);
        trace(TCSI::TL_INFO, TCSI::TC_OUT, text);
        std::snprintf(text, sizeof(text), "                                      aCurrentValue = %3.3f", aCurrentValue);
        trace(TCSI::TL_INFO, TCSI::TC_OUT, text);
        std::snprintf(text, sizeof(text), "                                      aNextValue = %3.3f", aNextValue);
        trace(TCSI::TL_INFO, TCSI::TC_OUT, text);
    }
    if (!myActuationsEnabled) return;
    // The range has to go out before the move, so that the receiver gets the new limits ahead of
    // the position.
    if (myMaxTraversingRangeIsPending) doSendMaxTraversingRange();
    float value = aCurrentValue;
    // Only the copy of the current position is limited; the previous and next positions are sent
    // as given.
    limitToRange(value);
    NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender::send(value, 0, aPreviousValue, aNextValue);
    // Keeps the limited value, not the requested one, so getActualValue compares with what was
    // really sent.
    myLastValue = value;
}

// A move without neighbours is sent as if the needle stayed put: 1.5 becomes previous, current and
// next 1.5.
void CSwcAxisNeedlePositionX::doMove(float aValue) { doMove(aValue, aValue, aValue); }

void CSwcAxisNeedlePositionX::doSendMaxTraversingRange() {
    NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmSender::send(
        myMaxTraversingRangeMmLowerBound, myMaxTraversingRangeMmUpperBound, myMaxStroke);
    myMaxTraversingRangeIsPending = false;
}

bool CSwcAxisNeedlePositionX::getActualValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = 0.0f;
        traceNotAvailable();
        return false;
    }
    // Sets the fallback for a state that is absent or carries no step position.
    getLastValue(aValue);
    if (const auto state = NPXI::CMsgNPXStateChanged::getLastMessage(); state && state->getPositionSteps()) {
        // A failed conversion yields 0.0 rather than the fallback. With 2.0 sent last, the result
        // is then 0.0 and the method returns true.
        aValue = NPXI::CMsgNPXStateChanged::stepsToMm(*state->getPositionSteps()).value_or(0.0f);
    }
    return std::fabs(aValue - myLastValue) >= 0.0001f;
}

void CSwcAxisNeedlePositionX::getLastValue(float& aValue) {
    if (isAxisAvailable()) {
        aValue = myLastValue;
    } else {
        aValue = 0.0f;
        traceNotAvailable();
    }
}

// The auxiliary value is stored and returned only; moves and limits do not depend on it.
void CSwcAxisNeedlePositionX::getAuxiliaryValue(float& aValue) { aValue = myAuxiliaryValue; }
void CSwcAxisNeedlePositionX::setAuxiliaryValue(const float& aValue) { myAuxiliaryValue = aValue; }

void CSwcAxisNeedlePositionX::getMaxNegativeValue(long& aSteps) {
    if (!isAxisAvailable()) {
        aSteps = -25;
        traceNotAvailable();
    } else if (const auto state = NPXI::CMsgNPXStateChanged::getLastMessage()) {
        // The state's step count is widened to long to select the matching overload of the sign
        // helper.
        aSteps = cswcAxisNeedlePositionXNeverPositive(static_cast<long>(state->getMinSteps()));
    }
}

void CSwcAxisNeedlePositionX::getMaxNegativeValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = -4.5f;
        traceNotAvailable();
    } else if (const auto state = NPXI::CMsgNPXStateChanged::getLastMessage()) {
        aValue = cswcAxisNeedlePositionXNeverPositive(state->getMinMm());
    }
}

void CSwcAxisNeedlePositionX::getMaxPositiveValue(long& aSteps) {
    if (!isAxisAvailable()) {
        aSteps = 25;
        traceNotAvailable();
    } else if (const auto state = NPXI::CMsgNPXStateChanged::getLastMessage()) {
        aSteps = state->getMaxSteps();
    }
}

void CSwcAxisNeedlePositionX::getMaxPositiveValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = 4.5f;
        traceNotAvailable();
    } else if (const auto state = NPXI::CMsgNPXStateChanged::getLastMessage()) {
        aValue = state->getMaxMm();
    }
}

void CSwcAxisNeedlePositionX::getMinNegativeValue(long& aSteps) {
    if (!isAxisAvailable()) traceNotAvailable();
    // With a receiver but no state yet, the argument keeps the caller's value, as in the other
    // limit getters.
    if (!isAxisAvailable() || NPXI::CMsgNPXStateChanged::getLastMessage()) aSteps = 0;
}

void CSwcAxisNeedlePositionX::getMinNegativeValue(float& aValue) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || NPXI::CMsgNPXStateChanged::getLastMessage()) aValue = 0.0f;
}

void CSwcAxisNeedlePositionX::getMinPositiveValue(long& aSteps) { getMinNegativeValue(aSteps); }
void CSwcAxisNeedlePositionX::getMinPositiveValue(float& aValue) { getMinNegativeValue(aValue); }

}  // namespace SWC
