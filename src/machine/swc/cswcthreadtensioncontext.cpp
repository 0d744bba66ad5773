/*
 * Connects the thread-tension strategies to the live sewing objects. Inputs and links go through
 * the sewing controller to the pattern processor, tension, offset and emphasis go to the
 * thread-tension axis, and settings come from the sewing configuration by name. Processor, axes
 * and configuration are fetched again on each call instead of being cached, so each access tests
 * for their absence: reads then answer a fallback and writes do nothing. Parameters arrive
 * read-only, so whatever is passed on to the controller or processor is a clone.
 */
#include "swc/cswcthreadtensioncontext.h"

#include <map>
#include <string_view>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswclogicalaxis.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

// Null when the axis server has no such axis, so callers test the result before using it.
CSwcLogicalAxis* cswcThreadTensionAxis() { return CSwcAxisServer::getInstance().getThreadTensionAxis(); }

using ConfigValue = float (CSwcConfiguration::*)() const;
using ConfigSwitch = bool (CSwcConfiguration::*)() const;

// Builds the key text and the getter from one word, so the two cannot drift apart: Foo becomes the
// key "Foo" with the member pointer getFoo. A misspelt name fails to compile.
#define CSWC_TT_KEY(name) \
    { #name, &CSwcConfiguration::get##name }

// Numeric settings by name. The keys are views of string literals, which live as long as the
// program, so the map can hold them without copies. A new setting needs a const getter returning
// float in CSwcConfiguration and an entry here.
const std::map<std::string_view, ConfigValue>& cswcThreadTensionValues() {
    // Built once, on the first call; later calls just search it.
    static const std::map<std::string_view, ConfigValue> values{
        CSWC_TT_KEY(DefaultThreadTensionShifterEmphasis), CSWC_TT_KEY(EmpiricalTTShifterOffsetForNeedleBarStrokeMm0),
        CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm1),      CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm2),
        CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm3),      CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm4),
        CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm5),      CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm6),
        CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm7),      CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm8),
        CSWC_TT_KEY(EmpTTShifterOffsetFNBStrokeMm9),      CSWC_TT_KEY(StepStitchTTShifterOffsetSL0_0),
        CSWC_TT_KEY(StepStitchTTShifterOffsetSL0_3),      CSWC_TT_KEY(StepStitchTTShifterOffsetSL0_5),
        CSWC_TT_KEY(StepStitchTTShifterOffsetSL1_0),      CSWC_TT_KEY(StepStitchTTShifterOffsetSL1_5),
        CSWC_TT_KEY(StepStitchTTShifterOffsetSL2_0),      CSWC_TT_KEY(StepStitchTTShifterOffsetSL2_5),
        CSWC_TT_KEY(StepStitchTTShifterOffsetSL3_0),      CSWC_TT_KEY(StepStitchTTShifterOffsetSL4_0),
        CSWC_TT_KEY(StepStitchTTShifterOffsetSL5_0),      CSWC_TT_KEY(StepStitchTTShifterOffsetSL6_0),
        CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB0),   CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB1),
        CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB2),   CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB3),
        CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB4),   CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB5),
        CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB6),   CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB7),
        CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB8),   CSWC_TT_KEY(PracticalStitchTTShifterOffsetSB9),
        CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB0),  CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB1),
        CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB2),  CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB3),
        CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB4),  CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB5),
        CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB6),  CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB7),
        CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB8),  CSWC_TT_KEY(DecorativeStitchTTShifterOffsetSB9),
    };
    return values;
}

// Held apart from the numeric map because the getters return bool and so have another
// member-pointer type. A switch name passed to getConfigValue() is therefore not found there.
const std::map<std::string_view, ConfigSwitch>& cswcThreadTensionSwitches() {
    static const std::map<std::string_view, ConfigSwitch> switches{
        CSWC_TT_KEY(StepStitchTTShifterOffsetInterpolated),       CSWC_TT_KEY(StepStitchTTShifterIsEnabled),
        CSWC_TT_KEY(PracticalStitchTTShifterOffsetInterpolated),  CSWC_TT_KEY(PracticalStitchTTShifterIsEnabled),
        CSWC_TT_KEY(DecorativeStitchTTShifterOffsetInterpolated), CSWC_TT_KEY(DecorativeStitchTTShifterIsEnabled),
    };
    return switches;
}

#undef CSWC_TT_KEY

}  // namespace

// The other methods dereference the controller without a test, so a null one has to be stopped
// here. The pointer is not owned and must stay valid as long as this object is used.
CSwcThreadTensionContext::CSwcThreadTensionContext(ISewingController* controller) : itsSewingController(controller) {
    TQX_CHECK(controller != nullptr);
}

// An empty pointer means that there is no processor; the strategies test for that with isNull() or
// hasValue(). The result is a const view: to change a value, clone it and pass the clone to
// setControlLinkValue().
MMU::CRcPtrConst<PARI::CParameter> CSwcThreadTensionContext::getControlInput(int32_t id) {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    if (usp == nullptr) return {};
    return usp->getControlInputParameter(id, -1, -1, -1).asConst();
}

// The layer is reduced to one flag: kTempLayer gives true, every other layer gives false. A null
// parameter or a missing processor makes the call do nothing, and the caller gets no sign of it.
void CSwcThreadTensionContext::setControlLinkValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter, int32_t layer,
                                                   bool force) {
    USPI::IUniversalSewingProcessor* usp = itsSewingController->getItsIUniversalSewingProcessor();
    if (usp == nullptr || parameter.isNull()) return;
    usp->setControlLinkValue(ISewingController::ParameterPtr(parameter->clone()), nullptr, true, true, force,
                             layer == kTempLayer);
}

// Without an axis the value is dropped; it is not kept for an axis that appears later. The same
// holds for offset and emphasis below.
void CSwcThreadTensionContext::setAxisTension(float tension) {
    if (CSwcLogicalAxis* axis = cswcThreadTensionAxis()) axis->setMyThreadTensionValue(tension);
}

void CSwcThreadTensionContext::setAxisOffset(float offset) {
    if (CSwcLogicalAxis* axis = cswcThreadTensionAxis()) axis->setOffset(offset);
}

void CSwcThreadTensionContext::setAxisEmphasis(float emphasis) {
    if (CSwcLogicalAxis* axis = cswcThreadTensionAxis()) axis->setEmphasis(emphasis);
}

void CSwcThreadTensionContext::resetAxis() {
    if (CSwcLogicalAxis* axis = cswcThreadTensionAxis()) axis->reset();
}

// Motion is requested separately from the setters above, so a caller can set tension, offset and
// emphasis first and then ask for one move.
void CSwcThreadTensionContext::moveAxis() {
    if (CSwcLogicalAxis* axis = cswcThreadTensionAxis()) axis->doMove();
}

// Falls back to 1.0 rather than 0.0 because the emphasis carries a factor, and 1.0 leaves a
// product unchanged. The shift offset below is a summand, so its fallback is 0.0.
float CSwcThreadTensionContext::getAxisEmphasis() {
    CSwcLogicalAxis* axis = cswcThreadTensionAxis();
    return axis != nullptr ? axis->getEmphasis() : 1.0f;
}

float CSwcThreadTensionContext::getAxisShiftOffset() {
    CSwcLogicalAxis* axis = cswcThreadTensionAxis();
    return axis != nullptr ? axis->getMyThreadTensionShiftOffset() : 0.0f;
}

// The full swing between both limits. The negative limit carries its sign, so subtracting it adds
// its size: limits of 4.5 and -4.5 give 9.0. Without the axis the base class supplies the width.
double CSwcThreadTensionContext::getNeedleStrokeWidth() {
    CSwcLogicalAxis* npx = CSwcAxisServer::getInstance().getNeedlePositionXAxis();
    if (npx == nullptr) return ISwcThreadTensionContext::getNeedleStrokeWidth();
    float positive = 0.0f, negative = 0.0f;
    npx->getMaxPositiveValue(positive);
    npx->getMaxNegativeValue(negative);
    return static_cast<double>(positive) - negative;
}

// Takes the positive limit alone, not the span between both limits as for the needle: a limit of
// 6.0 gives a reach of 6.0.
double CSwcThreadTensionContext::getFeedReach() {
    CSwcLogicalAxis* feedY = CSwcAxisServer::getInstance().getFeedYAxis();
    if (feedY == nullptr) return ISwcThreadTensionContext::getFeedReach();
    float positive = 0.0f;
    feedY->getMaxPositiveValue(positive);
    return positive;
}

bool CSwcThreadTensionContext::isPatternRotated(int32_t tolerance) {
    return itsSewingController->isPatternRotated(tolerance);
}

// An unknown name and a missing configuration both give 0.0, the same as a setting that is really
// zero. The name must match a key exactly, including case. Both tests come before the member
// pointer is called, as neither a null configuration nor the end iterator may be dereferenced.
double CSwcThreadTensionContext::getConfigValue(const std::string& name) {
    const CSwcConfiguration* configuration = itsSewingController->getItsCSwcConfiguration();
    const auto& values = cswcThreadTensionValues();
    const auto it = values.find(name);
    return configuration == nullptr || it == values.end() ? 0.0 : (configuration->*(it->second))();
}

// An unknown name or a missing configuration reads as switched off.
bool CSwcThreadTensionContext::getConfigSwitch(const std::string& name) {
    const CSwcConfiguration* configuration = itsSewingController->getItsCSwcConfiguration();
    const auto& switches = cswcThreadTensionSwitches();
    const auto it = switches.find(name);
    return configuration != nullptr && it != switches.end() && (configuration->*(it->second))();
}

// The default shifter's name is the one text setting, so a comparison does the work of a map. Any
// other name gives an empty string.
std::string CSwcThreadTensionContext::getConfigText(const std::string& name) {
    const CSwcConfiguration* configuration = itsSewingController->getItsCSwcConfiguration();
    if (configuration == nullptr || name != "DefaultThreadTensionShifter") return {};
    return configuration->getDefaultThreadTensionShifter();
}

// A null parameter is still forwarded, as an empty pointer, whereas setControlLinkValue() stops at
// it. The null test is needed because clone() is called through the pointer.
void CSwcThreadTensionContext::forwardParameterChange(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    itsSewingController->forwardParameterChange(
        parameter.isNull() ? ISewingController::ParameterPtr() : ISewingController::ParameterPtr(parameter->clone()));
}

// Handles null and cloning as forwardParameterChange() does; the controller gets its own copy and
// cannot alter the caller's parameter.
void CSwcThreadTensionContext::updateThreadTensionStrategy(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    itsSewingController->updateThreadTensionStrategy(
        parameter.isNull() ? ISewingController::ParameterPtr() : ISewingController::ParameterPtr(parameter->clone()));
}

}  // namespace SWC
