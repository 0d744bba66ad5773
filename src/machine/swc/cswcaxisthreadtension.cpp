/*
 * Computes the thread tension of the current stitch and sends it as a change request. The setters
 * only store the pattern value, shift and emphasis; nothing is sent until a move. The
 * argument-free doMove checks for a receiver and enabled actuations, takes the result of
 * getTqxThreadTension, clamps it to 0 to 1 and hands it to sendThreadTension, which drops steps
 * below 0.01. The tension before offsets and mapping and the value last sent are remembered
 * separately.
 */
#include "swc/cswcaxisthreadtension.h"

#include <cmath>
#include <sstream>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "swc/cswcaxisparameters.h"
#include "swc/cswchelper.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

using namespace AxisParameters;

namespace {

bool cswcAxisThreadTensionValue(const MMU::CRcPtr<PARI::CParameter>& parameter, float& value) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    value = parameter->getValue(PARI::CParameter::TEMP, true)->asFloat();
    return true;
}

// The range of a parameter; [0, 0] for missing bounds.
void cswcAxisThreadTensionRange(const PARI::CParameter* parameter, float& low, float& high) {
    // A null parameter or a missing or non-numeric bound counts as 0, so an absent offset adds
    // nothing when the ranges are summed for the mapping.
    low = 0.0f;
    high = 0.0f;
    if (parameter == nullptr) return;
    const PARI::CVariant* min = parameter->getMinValue();
    const PARI::CVariant* max = parameter->getMaxValue();
    if (min != nullptr && min->isNumeric()) low = min->asFloat();
    if (max != nullptr && max->isNumeric()) high = max->asFloat();
}

}  // namespace

CSwcAxisThreadTension::CSwcAxisThreadTension(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no ThreadTension available !!!";
}

CSwcAxisThreadTension::~CSwcAxisThreadTension() = default;

bool CSwcAxisThreadTension::isAxisAvailable() {
    return PARI::CMsgPARChangeParameter::getReceiverCount(TQX_THREAD_TENSION) > 0;
}

// Returns false and leaves aValue alone when there is no processor or SEW_THREAD_TENSION has no
// value. That parameter only gates the call and supplies a range for the mapping; the number
// itself comes from setMyThreadTensionValue.
bool CSwcAxisThreadTension::getTqxThreadTension(float& aValue) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr) return false;
    const auto tension = usp->getControlInputParameter(SEW_THREAD_TENSION, -1, -1, -1);
    const auto combinationOffset = usp->getControlInputParameter(SEW_COMBINATION_THREAD_TENSION_OFFSET, -1, -1, -1);
    const auto offset = PARI::CMsgPARParameterChanged::getCurrentParameter(SEW_THREAD_TENSION_OFFSET);
    float tensionValue = 0.0f;
    if (!cswcAxisThreadTensionValue(tension, tensionValue)) return false;

    // The shift is scaled by the emphasis, the two parameter offsets added further down are not.
    // Value 4, shift 0.5 and factor 1.2 give (4 + 0.5) * 1.2 = 5.4.
    const float shifted = myThreadTensionValue + myThreadTensionShiftOffset;
    const float t = shifted * myThreadTensionEmphasisFactor;
    myLastThreadTension = t;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        std::ostringstream text;
        text << "CSwcAxisThreadTension::getTqxThreadTension( " << myThreadTensionValue
             << ")   myThreadTensionShiftOffset = " << myThreadTensionShiftOffset;
        trace(TCSI::TL_INFO, TCSI::TC_OUT, text.str());
        trace(TCSI::TL_INFO, TCSI::TC_OUT, "ThreadTension + myThreadTensionShiftOffset = " + std::to_string(shifted));
        trace(TCSI::TL_INFO, TCSI::TC_OUT, "ThreadTension * myThreadTensionEmphasisFactor = " + std::to_string(t));
    }
    aValue = t;
    float value = 0.0f;
    if (PARI::parameterHasValue(offset, PARI::CParameter::TEMP, true)) {
        aValue += offset->getValue(PARI::CParameter::TEMP, true)->asFloat();
    }
    if (cswcAxisThreadTensionValue(combinationOffset, value)) aValue += value;

    const auto target = PARI::CMsgPARParameterChanged::getCurrentParameter(TQX_THREAD_TENSION);
    if (myMappingIsActive && !target.isNull()) {
        float tensionLow = 0.0f;
        float tensionHigh = 0.0f;
        float offsetLow = 0.0f;
        float offsetHigh = 0.0f;
        float toLow = 0.0f;
        float toHigh = 0.0f;
        cswcAxisThreadTensionRange(tension.get(), tensionLow, tensionHigh);
        cswcAxisThreadTensionRange(offset.get(), offsetLow, offsetHigh);
        cswcAxisThreadTensionRange(target.get(), toLow, toHigh);
        // Linear mapping from the range of tension plus offset to that of the target. With a
        // tension of 0 to 10, an offset of -5 to 5 and a target of 0 to 1, the source is -5 to 15
        // and a tension of 5 becomes (5 + 5) / 20 = 0.5.
        const float fromLow = tensionLow + offsetLow;
        const float fromHigh = tensionHigh + offsetHigh;
        // Equal ends, as when neither parameter has bounds, would divide by zero. The value then
        // keeps its own units and meets the clamp in doMove.
        if (fromHigh == fromLow) {
            trace(TCSI::TL_WARNING, "CSwcAxisThreadTension::getTqxThreadTension() empty range --> value not mapped");
        } else {
            aValue = toLow + (aValue - fromLow) * (toHigh - toLow) / (fromHigh - fromLow);
        }
    }
    return true;
}

void CSwcAxisThreadTension::doMove() {
    if (!isAxisAvailable()) {
        traceNotAvailable();
        return;
    }
    if (!myActuationsEnabled) return;
    float value = 0.0f;
    if (!getTqxThreadTension(value)) return;
    // NaN makes both clamp comparisons and the step check in sendThreadTension false, so it would
    // be sent if it were not stopped here. Infinity is dropped too, not clamped.
    if (!std::isfinite(value)) {
        trace(TCSI::TL_WARNING, TCSI::TC_OUT, "CSwcAxisThreadTension::doMove()  value is not a number --> not sent");
        return;
    }
    if (value > 1.0f) {
        trace(TCSI::TL_WARNING, TCSI::TC_OUT,
              "CSwcAxisThreadTension::doMove( " + std::to_string(value) + ") out of range --> forced to 1.0");
        value = 1.0f;
    } else if (value < 0.0f) {
        trace(TCSI::TL_WARNING, TCSI::TC_OUT,
              "CSwcAxisThreadTension::doMove( " + std::to_string(value) + ") out of range --> forced to 0.0");
        value = 0.0f;
    }
    trace(TCSI::TL_INFO, TCSI::TC_OUT,
          "TQX_THREAD_TENSION   CSwcAxisThreadTension::doMove( " + std::to_string(value) + ")");
    // Tested after the clamp, so values forced to 0 are reported too. The warning adds the sewing
    // position but does not stop the send.
    if (value < 0.01f) {
        int32_t pattern = -1;
        int32_t segment = -1;
        int32_t action = -1;
        CSwcHelper::getCurrentIndexes(pattern, segment, action);
        trace(TCSI::TL_WARNING, TCSI::TC_OUT,
              "TQX_THREAD_TENSION   CSwcAxisThreadTension::doMove( " + std::to_string(value) +
                  " )  P: " + std::to_string(pattern) + " S: " + std::to_string(segment) +
                  " A: " + std::to_string(action) + "    der Wert ist zu tief!!!");
    }
    sendThreadTension(value);
}

// Takes the value as given, in the target's units; of the checks in the argument-free form only
// the 0.01 step applies.
void CSwcAxisThreadTension::doMove(float aValue) { sendThreadTension(aValue); }

bool CSwcAxisThreadTension::sendThreadTension(float aValue) {
    // Compares with the last value sent, not the last computed, so slow drift still gets through:
    // after 0.50, 0.505 is dropped and 0.512 is sent. The initial -1 lets a first value between 0
    // and 1 pass.
    if (std::fabs(aValue - myLastSentThreadTension) < 0.01f) return false;
    MMU::CRcPtr<PARI::CParameter> parameter(new PARI::CParameter(TQX_THREAD_TENSION, new PARI::CVariant(aValue)));
    send(MMU::CRcPtrConst<PARI::CParameter>(parameter.get()));
    myLastSentThreadTension = aValue;
    return true;
}

bool CSwcAxisThreadTension::getActualValue(float& aValue) {
    aValue = myLastValue;
    getPublishedFloat(TQX_THREAD_TENSION, aValue);
    return std::fabs(aValue - myLastValue) >= 0.0001f;
}

// With factor 1 and shift 0 the pattern value passes unchanged. The pattern value and the last
// sent tension are kept.
void CSwcAxisThreadTension::reset() {
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "CSwcAxisThreadTension::reset() called");
    setEmphasis(1.0f);
    setOffset(0.0f);
}

void CSwcAxisThreadTension::setEmphasis(float aValue) {
    trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, " CSwcAxisThreadTension::setEmphasis( " + std::to_string(aValue) + " )");
    myThreadTensionEmphasisFactor = aValue;
}

void CSwcAxisThreadTension::setOffset(float aValue) {
    trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, " CSwcAxisThreadTension::setOffset( " + std::to_string(aValue) + " )");
    myThreadTensionShiftOffset = aValue;
}

void CSwcAxisThreadTension::setMyThreadTensionValue(float aValue) {
    trace(TCSI::TL_INFO, TCSI::TC_MASTER,
          "TQX_THREAD_TENSION    CSwcAxisThreadTension::setMyThreadTensionValue( " + std::to_string(aValue) + " )");
    myThreadTensionValue = aValue;
}

}  // namespace SWC
