#include "swc/cswcinoutoperation.h"

#include <cmath>
#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

using PARI::CParameter;
using PARI::CVariant;

enum : uint16_t {
    kInOutLengthControlMode = 82,           // SEW_LENGTH_CONTROL_MODE
    kInOutPresserFootAvailableNames = 53,   // TQX_PRESSER_FOOT_AVAILABLE_NAMES
    kInOutStandardNameSingle = 204,         // SEW_PRESSER_FOOT_STANDARD_NAME_SINGLE_MODE
    kInOutStandardNameCombination = 205,    // SEW_PRESSER_FOOT_STANDARD_NAME_COMBINATION_MODE
    kInOutSidewayMotionName = 206,          // SEW_PRESSER_FOOT_SIDEWAY_MOTION_NAME_COMBINATION_MODE
    kInOutPresserFootRecommendation = 217,  // TQX_PRESSER_FOOT_RECOMMENDATION
    kInOutNeedleName = 534,                 // TQX_NEEDLE_NAME
    kInOutStitchPlateName = 525,            // TQX_STITCH_PLATE_NAME
};

}  // namespace

CSwcInOutOperation::CSwcInOutOperation(ISewingController* controller) : itsController(controller) {
    TQX_CHECK(controller != nullptr);
}

CSwcInOutOperation::~CSwcInOutOperation() = default;

USPI::IUniversalSewingProcessor* CSwcInOutOperation::usp() { return CSwcHelper::getUsp(); }

CSwcInOutOperation::ParameterPtr CSwcInOutOperation::controlInput(int32_t id) {
    USPI::IUniversalSewingProcessor* processor = usp();
    return processor == nullptr ? ParameterPtr() : processor->getControlInputParameter(id, -1, -1, -1);
}

CSwcInOutOperation::ParameterPtr CSwcInOutOperation::stateOutput(int32_t id) {
    USPI::IUniversalSewingProcessor* processor = usp();
    return processor == nullptr ? ParameterPtr() : processor->getStateOutputParameter(id, -1, -1, -1);
}

bool CSwcInOutOperation::writeControlLink(const ParameterPtr& parameter, bool notify, bool update, bool force) {
    USPI::IUniversalSewingProcessor* processor = usp();
    return processor != nullptr && processor->setControlLinkValue(parameter, nullptr, notify, update, force, true);
}

void CSwcInOutOperation::traceNotification(const ParameterPtr& parameter, const char* kind) {
    if (!PARI::parameterHasValue(parameter, CParameter::TEMP, true)) return;
    if (parameter->getId() != kInOutLengthControlMode) return;
    auto writer = trace.writer(TCSI::TL_INFO);
    BTI::ITypedWriter* w = writer.get();
    if (w == nullptr) return;
    std::string name = parameter->getName();
    if (name.size() < 25) name.append(25 - name.size(), ' ');
    auto asLong = [](const CVariant* value) { return value == nullptr || value->isNull() ? 0 : value->asLong(); };
    *w << kind << " ---> " << name.c_str() << asLong(parameter->getValue(CParameter::TEMP, true)) << " , "
       << asLong(parameter->getValue(CParameter::DEFAULT, true)) << " [ " << asLong(parameter->getMinValue()) << " , "
       << asLong(parameter->getMaxValue()) << " ]";
}

void CSwcInOutOperation::roundToResolution(ParameterPtr& value, const ParameterPtr& reference, double step) {
    if (!PARI::parameterHasValue(reference, CParameter::TEMP, true)) return;
    if (!PARI::parameterHasValue(value, CParameter::TEMP, true)) return;
    double v = value->getValue(CParameter::TEMP, true)->asDouble();
    const CVariant* minValue = reference->getMinValue();
    const CVariant* maxValue = reference->getMaxValue();
    double lower = minValue != nullptr && !minValue->isNull() ? minValue->asDouble() : 0.0;
    if (lower < 0.0) lower = 0.0;
    const double upper = maxValue != nullptr && !maxValue->isNull() ? maxValue->asDouble() : 10000.0;
    v = std::trunc((v + step / 2.0) / step) * step;
    if (v > upper) v = upper;
    if (v < lower) v = lower;
    value =
        ParameterPtr(new CParameter(reference->getId(), new CVariant(static_cast<float>(v)),
                                    new CVariant(static_cast<float>(lower)), new CVariant(static_cast<float>(upper))));
}

void CSwcInOutOperation::fitToResolution(ParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull()) return;
}

void CSwcInOutOperation::updatePresserFootRecommendation() {}

void CSwcInOutOperation::updateCurrentStitch(int32_t parameterId, bool immediately) {
    controller().updateCurrentStitch(parameterId, immediately);
}

void CSwcInOutOperation::refreshStitchSnapShot(int32_t patternIndex) {
    controller().updateStitchSnapShot(false, patternIndex < 0 ? -1 : patternIndex, false, false);
}

void CSwcInOutOperation::refreshStitchView(int32_t patternIndex, int32_t parameterId, bool, bool immediately) {
    updateCurrentStitch(parameterId, immediately);
    refreshStitchSnapShot(patternIndex);
}

}  // namespace SWC
