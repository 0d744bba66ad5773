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
    if (const auto state = FFXI::CMsgFFXWorkFeedStateChanged::getLastState(); state && state->workFeedSteps) {
        const auto& m = state->mapping;
        const int32_t stepSpan = m.maxSteps - m.minSteps;
        if (stepSpan != 0) {
            aValue = m.mmOrg + (m.maxMm - m.minMm) * static_cast<float>(*state->workFeedSteps - m.stepOrg) /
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
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastState()) aSteps = value > 0 ? -value : value;
}

void CSwcAxisFabricFeedX::getMaxNegativeValue(float& aValue) {
    float value = aValue;
    getMaxPositiveValue(value);
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastState()) aValue = value > 0 ? -value : value;
}

void CSwcAxisFabricFeedX::getMaxPositiveValue(long& aSteps) {
    if (!isAxisAvailable()) {
        aSteps = 48;
        traceNotAvailable();
    } else if (const auto state = FFXI::CMsgFFXWorkFeedStateChanged::getLastState()) {
        aSteps = state->mapping.maxSteps;
    }
}

void CSwcAxisFabricFeedX::getMaxPositiveValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = 1.08f;
        traceNotAvailable();
    } else if (const auto state = FFXI::CMsgFFXWorkFeedStateChanged::getLastState()) {
        aValue = state->mapping.maxMm;
    }
}

void CSwcAxisFabricFeedX::getMinNegativeValue(long& aSteps) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastState()) aSteps = 0;
}

void CSwcAxisFabricFeedX::getMinNegativeValue(float& aValue) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || FFXI::CMsgFFXWorkFeedStateChanged::getLastState()) aValue = 0.0f;
}

void CSwcAxisFabricFeedX::getMinPositiveValue(long& aSteps) { getMinNegativeValue(aSteps); }
void CSwcAxisFabricFeedX::getMinPositiveValue(float& aValue) { getMinNegativeValue(aValue); }

}  // namespace SWC
