/*
 * Sends upper feed moves in millimetres as messages and reads the limits and the actual feed from
 * the last state message. Without a receiver the limits fall back to -5 and 5.
 */
#include "swc/cswcaxisupperfeedy.h"

#include <cmath>

#include "ufyi/cmsgufyworkfeedstatechanged.h"

namespace SWC {

CSwcAxisUpperFeedY::CSwcAxisUpperFeedY(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no UpperFeedY available !!!";
}

CSwcAxisUpperFeedY::~CSwcAxisUpperFeedY() = default;

bool CSwcAxisUpperFeedY::isAxisAvailable() { return UFYI::CMsgUFYSetWorkFeedMm::getReceiverCount() > 0; }

void CSwcAxisUpperFeedY::doMove(float aValue) {
    // A refused move leaves myLastValue as it was, so the field holds only feeds that were sent.
    if (!prepareRangeMove(aValue, nullptr)) return;
    UFYI::CMsgUFYSetWorkFeedMm::CMsgUFYSetWorkFeedMmSender::send(aValue);
    myLastValue = aValue;
}

void CSwcAxisUpperFeedY::doSendMaxTraversingRange() {
    UFYI::CMsgUFYSetMaxTraversingRangeMm::CMsgUFYSetMaxTraversingRangeMmSender::send(
        myMaxTraversingRangeMmLowerBound, myMaxTraversingRangeMmUpperBound, myMaxStroke);
    myMaxTraversingRangeIsPending = false;
}

bool CSwcAxisUpperFeedY::getActualValue(float& aValue) {
    aValue = myLastValue;
    // Without a complete report the last sent feed is returned with false; true means that the
    // reported feed differs from it by at least 0.0001.
    if (const auto state = UFYI::CMsgUFYWorkFeedStateChanged::getLastMessage();
        state && state->getWorkFeedSteps() && state->getWorkFeedMm()) {
        aValue = static_cast<float>(*state->getWorkFeedMm());
    }
    return std::fabs(aValue - myLastValue) >= 0.0001f;
}

void CSwcAxisUpperFeedY::getMaxNegativeValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = -5.0f;
        traceNotAvailable();
    } else if (const auto state = UFYI::CMsgUFYWorkFeedStateChanged::getLastMessage()) {
        const float value = state->getWorkFeedMinMm();
        // Either sign of the reported minimum is accepted: 4 and -4 both give -4. Before the first
        // state message aValue keeps the caller's value.
        aValue = value > 0 ? -value : value;
    }
}

void CSwcAxisUpperFeedY::getMaxPositiveValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = 5.0f;
        traceNotAvailable();
    } else if (const auto state = UFYI::CMsgUFYWorkFeedStateChanged::getLastMessage()) {
        aValue = state->getWorkFeedMaxMm();
    }
}

}  // namespace SWC
