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
    if (!prepareRangeMove(aValue, "FFY  CSwcAxisFabricFeedY::doMove( aValue = %3.3f")) return;
    FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender::send(aValue);
    myLastValue = aValue;
}

void CSwcAxisFabricFeedY::doSendMaxTraversingRange() {
    FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmSender::send(
        myMaxTraversingRangeMmLowerBound, myMaxTraversingRangeMmUpperBound, myMaxStroke);
    myMaxTraversingRangeIsPending = false;
}

bool CSwcAxisFabricFeedY::getActualValue(float& aValue) {
    aValue = myLastValue;
    if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastState();
        state && state->workFeedSteps && state->workFeedMm) {
        aValue = static_cast<float>(*state->workFeedMm);
    }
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
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastState()) {
        const long value = state->mapping.maxSteps;
        aSteps = value > 0 ? -value : value;
    }
}

void CSwcAxisFabricFeedY::getMaxNegativeValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = -5.0f;
        traceNotAvailable();
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastState()) {
        const float value = state->mapping.minMm;
        aValue = value > 0 ? -value : value;
    }
}

void CSwcAxisFabricFeedY::getMaxPositiveValue(long& aSteps) {
    if (!isAxisAvailable()) {
        aSteps = 100;
        traceNotAvailable();
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastState()) {
        aSteps = state->mapping.maxSteps;
    }
}

void CSwcAxisFabricFeedY::getMaxPositiveValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = 5.0f;
        traceNotAvailable();
    } else if (const auto state = FFYI::CMsgFFYWorkFeedStateChanged::getLastState()) {
        aValue = state->mapping.maxMm;
    }
}

void CSwcAxisFabricFeedY::getMinNegativeValue(long& aSteps) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || FFYI::CMsgFFYWorkFeedStateChanged::getLastState()) aSteps = 0;
}

void CSwcAxisFabricFeedY::getMinNegativeValue(float& aValue) {
    if (!isAxisAvailable()) {
        aValue = -5.0f;
        traceNotAvailable();
    } else if (FFYI::CMsgFFYWorkFeedStateChanged::getLastState()) {
        aValue = 0.0f;
    }
}

void CSwcAxisFabricFeedY::getMinPositiveValue(long& aSteps) { getMinNegativeValue(aSteps); }

void CSwcAxisFabricFeedY::getMinPositiveValue(float& aValue) {
    if (!isAxisAvailable()) traceNotAvailable();
    if (!isAxisAvailable() || FFYI::CMsgFFYWorkFeedStateChanged::getLastState()) aValue = 0.0f;
}

}  // namespace SWC
