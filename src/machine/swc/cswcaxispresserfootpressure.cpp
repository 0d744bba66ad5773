/*
 * Maps the pattern's pressure to the range of the target parameter and sends it as a change
 * request when it differs enough from the last one sent. The mapping prefers the published range
 * of the target and falls back on assumed limits while that parameter is missing. The last sent
 * pressure and the missing-parameter flag are static, so a send by one instance suppresses an
 * equal one by another.
 */
#include "swc/cswcaxispresserfootpressure.h"

#include <cmath>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "swc/cswcaxisparameters.h"
#include "swc/cswchelper.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

using namespace AxisParameters;

// Starts outside the non-negative pressures, so the first of them, even 0.0, differs by more than
// 0.01 and is sent.
float CSwcAxisPresserFootPressure::myLastSentPressure = -1.0f;
bool CSwcAxisPresserFootPressure::myTqxPressureWasInvalid = false;

namespace {

// Overwrites a bound only when the parameter has a numeric one, so the caller's initial values act
// as defaults.
void cswcAxisPresserFootPressureRange(const PARI::CParameter* parameter, float& low, float& high) {
    const PARI::CVariant* min = parameter->getMinValue();
    const PARI::CVariant* max = parameter->getMaxValue();
    if (min != nullptr && min->isNumeric()) low = min->asFloat();
    if (max != nullptr && max->isNumeric()) high = max->asFloat();
}

}  // namespace

CSwcAxisPresserFootPressure::CSwcAxisPresserFootPressure(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no PresserFootPressure available !!!";
}

CSwcAxisPresserFootPressure::~CSwcAxisPresserFootPressure() = default;

bool CSwcAxisPresserFootPressure::isAxisAvailable() {
    return PARI::CMsgPARChangeParameter::getReceiverCount(TQX_PRESSER_FOOT_PRESSURE) > 0;
}

void CSwcAxisPresserFootPressure::doMove(float aValue) {
    if (!isAxisAvailable()) {
        traceNotAvailable();
        return;
    }
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (!myActuationsEnabled || usp == nullptr) return;
    const auto pattern = usp->getControlInputParameter(SEW_PRESSER_FOOT_PRESSURE, -1, -1, -1);
    if (!PARI::parameterHasValue(pattern, PARI::CParameter::TEMP, true)) return;

    float p = aValue;
    if (myMappingIsActive) {
        float fromLow = 0.0f;
        float fromHigh = 0.0f;
        float toLow = 0.0f;
        float toHigh = 100.0f;
        // This source range counts only while the target is missing. A pattern range of 0 to 10
        // then maps 5 to 50 on the assumed 0 to 100.
        cswcAxisPresserFootPressureRange(pattern.get(), fromLow, fromHigh);
        const auto target = PARI::CMsgPARParameterChanged::getCurrentParameter(TQX_PRESSER_FOOT_PRESSURE);
        if (target.isNull()) {
            trace(TCSI::TL_INFO, TCSI::TC_MASTER,
                  "CSwcAxisPresserFootPressure::doMove()   param \"TQX_PRESSER_FOOT_PRESSURE\" is invalid --> "
                  "assumed: Min = 0 and Max = 100");
            // Remembered so that the return of the parameter is traced once and not on each move.
            myTqxPressureWasInvalid = true;
        } else {
            cswcAxisPresserFootPressureRange(target.get(), toLow, toHigh);
            // The source range becomes a hundredth of the target range and replaces the pattern's
            // own. For a target of 0 to 200 it is 0 to 2, so 1.0 maps to 0 + 1 * 200 / 2 = 100.
            fromLow = toLow / 100.0f;
            fromHigh = toHigh / 100.0f;
            // The pattern processor offers no control-link range update; the
            // pattern keeps its own range and only the value is mapped.
            if (myTqxPressureWasInvalid) {
                trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
                      "CSwcAxisPresserFootPressure::doMove()   param \"TQX_PRESSER_FOOT_PRESSURE\" is now valid and "
                      "notified: Min = " +
                          std::to_string(toLow) + " and Max = " + std::to_string(toHigh));
                myTqxPressureWasInvalid = false;
            }
        }
        // Equal bounds, such as 0 and 0 when the pattern has no numeric limits, would divide by
        // zero; the value then goes on unmapped.
        if (fromHigh == fromLow) {
            trace(TCSI::TL_WARNING, "CSwcAxisPresserFootPressure::doMove()  empty range --> value not mapped");
        } else {
            p = toLow + (p - fromLow) * (toHigh - toLow) / (fromHigh - fromLow);
        }
    }
    // Stops infinities as well as NaN before the conversion to an integer.
    if (!std::isfinite(p)) {
        trace(TCSI::TL_WARNING, "CSwcAxisPresserFootPressure::doMove()  value is not a number --> not sent");
        return;
    }
    // The comparison uses the unrounded pressure: 50.2 followed by 50.4 sends 50 twice, while 50.2
    // followed by 50.205 sends nothing.
    if (std::fabs(myLastSentPressure - p) > 0.01f) {
        const int32_t value = CSwcHelper::roundHalfAwayFromZero(p);
        MMU::CRcPtr<PARI::CParameter> parameter(
            new PARI::CParameter(TQX_PRESSER_FOOT_PRESSURE, new PARI::CVariant(value)));
        send(MMU::CRcPtrConst<PARI::CParameter>(parameter.get()));
        myLastSentPressure = p;
    }
}

bool CSwcAxisPresserFootPressure::getActualValue(float& aValue) {
    aValue = myLastValue;
    getPublishedFloat(TQX_PRESSER_FOOT_PRESSURE, aValue);
    return std::fabs(aValue - myLastValue) >= 0.0001f;
}

}  // namespace SWC
