/*
 * Sends feed moves along the seam as work-feed messages in millimetres and reads position and
 * limits back from the last published state. Sent values are kept in myLastValue, which serves as
 * the fallback position and as the reference for detecting a deviation. Availability is asked anew
 * on each call, so the answers can switch between fixed defaults and published limits while the
 * program runs.
 */
#include "swc/cswcaxisfabricfeedy.h"

#include <cmath>

#include "ffyi/cmsgffyworkfeedstatechanged.h"

namespace SWC {

CSwcAxisFabricFeedY::CSwcAxisFabricFeedY(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no FabricFeedY available !!!";
}

CSwcAxisFabricFeedY::~CSwcAxisFabricFeedY() = default;

bool CSwcAxisFabricFeedY::isAxisAvailable() { return FFYI::CMsgFFYSetWorkFeedMm::getReceiverCount() > 0; }

void CSwcAxisFabricFeedY::doMove(float aValue) {
    // The message and the remembered value change together: when the preparation refuses, both are
    // left out.
    if (!prepareRangeMove(aValue, "FFY  CSwcAxisFabricFeedY::doMove( aValue = %3.3f")) return;
    FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender::send(aValue);
    myLastValue = aValue;
}

void CSwcAxisFabricFeedY::doSendMaxTraversingRange() {
    FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmSender::send(
        myMaxTraversingRangeMmLowerBound, myMaxTraversingRangeMmUpperBound, myMaxStroke);
    // Cleared after the send, so the same range does not stay marked as outstanding.
    myMaxTraversingRangeIsPending = false;
}

bool CSwcAxisFabricFeedY::getActualValue(float& aValue) {
    aValue = myLastValue;
    if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage();
        state && state->getWorkFeedSteps() && state->getWorkFeedMm()) {
        aValue = static_cast<float>(*state->getWorkFeedMm());
    }
    // Differences below 0.0001 mm count as float noise: 2.00005 against a sent 2.0 returns false,
    // 2.1 returns true.
    return std::fabs(aValue - myLastValue) >= 0.0001f;
}

void CSwcAxisFabricFeedY::getLastValue(float& aValue) {
    if (isAxisAvailable()) {
        aValue = myLastValue;
    } else {
        aValue = 0.0f;
        traceNotAvailable();
    }
}

void CSwcAxisFabricFeedY::getMaxNegativeValue(long& aSteps) {
    if (!isAxisAvailable()) {
        aSteps = -100;
        traceNotAvailable();
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage()) {
        const long value = state->getWorkFeedMaxSteps();
        // The sign is forced from the maximum step count: 100 gives -100, and a value at or below
        // zero passes unchanged.
        aSteps = value > 0 ? -value : value;
    }
}

void CSwcAxisFabricFeedY::getMaxNegativeValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = -5.0f;
        traceNotAvailable();
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage()) {
        const float value = state->getWorkFeedMinMm();
        // A published minimum above zero is negated, so the result never lies above zero: 5.0
        // gives -5.0 and -5.0 stays.
        aValue = value > 0 ? -value : value;
    }
}

void CSwcAxisFabricFeedY::getMaxPositiveValue(long& aSteps) {
    if (!isAxisAvailable()) {
        aSteps = 100;
        traceNotAvailable();
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage()) {
        aSteps = state->getWorkFeedMaxSteps();
    }
}

void CSwcAxisFabricFeedY::getMaxPositiveValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = 5.0f;
        traceNotAvailable();
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage()) {
        aValue = state->getWorkFeedMaxMm();
    }
}

void CSwcAxisFabricFeedY::getMinNegativeValue(long& aSteps) {
    if (!isAxisAvailable()) traceNotAvailable();
    // Zero is written without a receiver or with a known state; in between, the caller's value is
    // kept.
    if (!isAxisAvailable() || FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage()) aSteps = 0;
}

void CSwcAxisFabricFeedY::getMinNegativeValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = -5.0f;
        traceNotAvailable();
    } else if (FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage()) {
        aValue = 0.0f;
    }
}

void CSwcAxisFabricFeedY::getMinPositiveValue(long& aSteps) { getMinNegativeValue(aSteps); }

void CSwcAxisFabricFeedY::getMinPositiveValue(float& aValue) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage()) aValue = 0.0f;
}

}  // namespace SWC
