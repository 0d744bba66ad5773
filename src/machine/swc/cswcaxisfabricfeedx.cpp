/*
 * Turns feed moves across the seam into work-feed messages and answers queries from the last
 * published state. A move passes prepareRangeMove, is sent and is then remembered in myLastValue,
 * on which the value getters fall back. The limit getters have three outcomes: fixed defaults plus
 * a trace without a receiver, published limits once a state exists, and an untouched argument when
 * a receiver is there but no state has arrived, so callers need to initialise what they pass.
 */
#include "swc/cswcaxisfabricfeedx.h"

#include <cmath>

#include "ffxi/cmsgffxworkfeedstatechanged.h"

namespace SWC {

CSwcAxisFabricFeedX::CSwcAxisFabricFeedX(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no FabricFeedX available !!!";
}

CSwcAxisFabricFeedX::~CSwcAxisFabricFeedX() = default;

bool CSwcAxisFabricFeedX::isAxisAvailable() { return FFXI::CMsgFFXSetWorkFeedMm::getReceiverCount() > 0; }

void CSwcAxisFabricFeedX::doMove(float aValue) {
    // A refused move is neither sent nor remembered.
    if (!prepareRangeMove(aValue, "FFX  CSwcAxisFabricFeedX::doMove( aValue = %3.3f")) return;
    FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender::send(aValue);
    myLastValue = aValue;
}

void CSwcAxisFabricFeedX::doSendMaxTraversingRange() {
    FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmSender::send(
        myMaxTraversingRangeMmLowerBound, myMaxTraversingRangeMmUpperBound, myMaxStroke);
    myMaxTraversingRangeIsPending = false;
}

bool CSwcAxisFabricFeedX::getActualValue(float& aValue) {
    aValue = myLastValue;
    if (const auto state = FFXI::CMsgFFXWorkFeedStateChanged::getLastMessage(); state && state->getWorkFeedSteps()) {
        const int32_t stepSpan = state->getWorkFeedMaxSteps() - state->getWorkFeedMinSteps();
        // A zero span leaves nothing to divide by, so the remembered value stands.
        if (stepSpan != 0) {
            // Linear mapping around the two origins. With -1 to 1 mm over -50 to 50 steps, both
            // origins 0 and 25 steps reported, this gives 0 + 2 * 25 / 100 = 0.5 mm.
            aValue = state->getWorkFeedMappingMmOrg() +
                     (state->getWorkFeedMaxMm() - state->getWorkFeedMinMm()) *
                         static_cast<float>(*state->getWorkFeedSteps() - state->getWorkFeedMappingStepOrg()) /
                         static_cast<float>(stepSpan);
        }
    }
    return std::fabs(aValue - myLastValue) >= 0.0001f;
}

void CSwcAxisFabricFeedX::getLastValue(float& aValue) {
    if (isAxisAvailable()) {
        aValue = myLastValue;
    } else {
        aValue = 0.0f;
        traceNotAvailable();
    }
}

void CSwcAxisFabricFeedX::getMaxNegativeValue(long& aSteps) {
    long value = aSteps;
    getMaxPositiveValue(value);
    // Mirrors the positive limit, so the default 48 becomes -48. The condition repeats the cases
    // in which the positive getter writes; otherwise the caller's value would come back with its
    // sign changed.
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastMessage()) aSteps = value > 0 ? -value : value;
}

void CSwcAxisFabricFeedX::getMaxNegativeValue(float& aValue) {
    float value = aValue;
    getMaxPositiveValue(value);
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastMessage()) aValue = value > 0 ? -value : value;
}

void CSwcAxisFabricFeedX::getMaxPositiveValue(long& aSteps) {
    if (!isAxisAvailable()) {
        aSteps = 48;
        traceNotAvailable();
    } else if (const auto state = FFXI::CMsgFFXWorkFeedStateChanged::getLastMessage()) {
        aSteps = state->getWorkFeedMaxSteps();
    }
}

void CSwcAxisFabricFeedX::getMaxPositiveValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = 1.08f;
        traceNotAvailable();
    } else if (const auto state = FFXI::CMsgFFXWorkFeedStateChanged::getLastMessage()) {
        aValue = state->getWorkFeedMaxMm();
    }
}

void CSwcAxisFabricFeedX::getMinNegativeValue(long& aSteps) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastMessage()) aSteps = 0;
}

void CSwcAxisFabricFeedX::getMinNegativeValue(float& aValue) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastMessage()) aValue = 0.0f;
}

void CSwcAxisFabricFeedX::getMinPositiveValue(long& aSteps) { getMinNegativeValue(aSteps); }
void CSwcAxisFabricFeedX::getMinPositiveValue(float& aValue) { getMinNegativeValue(aValue); }

}  // namespace SWC
