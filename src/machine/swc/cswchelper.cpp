/*
 * Gathers helper functions around one shared processor pointer, which setUsp stores and the other
 * methods read. Some position and link queries test that pointer first and return a neutral
 * result, while others go straight to helperUsp and are fatal without a processor. The publish
 * methods turn axis limits into parameters and set them on the processor, with publishAxisRanges
 * feeding them from the axis tables. Further methods combine, clamp, round and map parameter
 * values. The last group splits comma-separated lists, filters the tokens and joins them again to
 * choose a text.
 */
#include "swc/cswchelper.h"

#include <atomic>
#include <cmath>
#include <vector>

#include "bti/numericfunctions.h"
#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

using PARI::CParameter;
using PARI::CVariant;

// The underlying type matches the 16-bit id that helperPublishRange and helperPublished take.
enum : uint16_t {
    kHelperMachineRangeX = PARI::SEW_MACHINE_RANGE_X,
    kHelperPresserFootPressure = PARI::SEW_PRESSER_FOOT_PRESSURE,
    kHelperDedicatedPressure = PARI::SEW_DEDICATED_PRESSER_FOOT_PRESSURE,
    kHelperIgnoreScalingRestriction = PARI::SEW_IGNORE_SCALING_RESTRICTION,
    kHelperPresserFootName = PARI::TQX_PRESSER_FOOT_NAME,
    kHelperPresserFootLmsName = PARI::SEW_PRESSER_FOOT_LMS_NAME,
    kHelperPresserFootRecommendation = PARI::TQX_PRESSER_FOOT_RECOMMENDATION,
    kHelperPresserFootAlternatives = PARI::TQX_PRESSER_FOOT_ALTERNATIVES,
    kHelperMachineRangeFeedX = PARI::SEW_MACHINE_RANGE_FFX,
    kHelperMachineRangeY = PARI::SEW_MACHINE_RANGE_Y,
    kHelperMaxStepX = PARI::SEW_MAX_STEP_X,
    kHelperMaxStepY = PARI::SEW_MAX_STEP_Y,
    kHelperMinStepX = PARI::SEW_MIN_STEP_X,
    kHelperMinStepY = PARI::SEW_MIN_STEP_Y,
    kHelperXAxisResolution = PARI::SEW_X_AXIS_RESOLUTION,
    kHelperYAxisResolution = PARI::SEW_Y_AXIS_RESOLUTION,
};

// Not owned: setUsp just replaces the pointer and deletes nothing. The atomic makes the exchange
// of the pointer itself well defined between threads, but does not keep the processor alive.
std::atomic<USPI::IUniversalSewingProcessor*> gHelperUsp{nullptr};

// For callers that require a processor; a null pointer is fatal here. A method that has to cope
// without one must test getUsp() before it calls this.
USPI::IUniversalSewingProcessor& helperUsp() {
    USPI::IUniversalSewingProcessor* processor = gHelperUsp.load();
    TQX_CHECK(processor != nullptr);
    return *processor;
}

// The effective temporary value, or null.
const CVariant* helperValue(const CParameter* parameter) {
    // Lets callers pass the get() of an empty handle without testing it first.
    if (parameter == nullptr) return nullptr;
    const CVariant* value = parameter->getValue(CParameter::TEMP, true);
    return value == nullptr || value->isNull() ? nullptr : value;
}

MMU::CRcPtrConst<CParameter> helperPublished(uint16_t id) {
    return PARI::CMsgPARParameterChanged::getCurrentParameter(id);
}

const CVariant* helperValue(const MMU::CRcPtrConst<CParameter>& parameter) {
    return parameter.isNull() ? nullptr : helperValue(parameter.get());
}

std::string helperText(const CVariant* value) { return value != nullptr && value->isString() ? value->asString() : ""; }

// The value helperRounded to a multiple of the resolution, in the variant's own type.
CVariant* helperRounded(const CVariant& value, double resolution) {
    // The resolution must be positive, which fitToResolution checks. With 0.25, a float 0.37 gives
    // 1.48 steps, rounds to 1 and becomes 0.25; -0.4 gives -1.6 steps, rounds to -2 and becomes
    // -0.5.
    const double result = CSwcHelper::roundHalfAwayFromZero(value.asDouble() / resolution) * resolution;
    // Rounded a second time because the product may land just below a whole number, which a plain
    // cast would cut down by one. A long 7 at resolution 2 gives 3.5 steps, rounds to 4 and
    // becomes 8.
    if (value.isLong()) return new CVariant(static_cast<int32_t>(CSwcHelper::roundHalfAwayFromZero(result)));
    return new CVariant(static_cast<float>(result));
}

double helperRoundTo(double value, double step) {
    // roundToStep changes its argument in place; working on the by-value copy lets the result be
    // used inside expressions.
    BTI::roundToStep(value, step);
    return value;
}

// Sets a range parameter (value 0) through the control link; a refusal is a warning.
void helperPublishRange(uint16_t id, double minValue, double maxValue, double scale, const char* failure) {
    // Without a processor the range is dropped silently. The pointer is loaded once, so the test
    // and the later call see the same processor.
    USPI::IUniversalSewingProcessor* processor = gHelperUsp.load();
    if (processor == nullptr) return;
    CSwcHelper::ParameterPtr parameter(new CParameter(id, new CVariant(0.0F),
                                                      new CVariant(static_cast<float>(minValue * scale)),
                                                      new CVariant(static_cast<float>(maxValue * scale))));
    if (!processor->setControlInputValue(parameter, nullptr, true, true, false))
        trace(TCSI::TL_WARNING, std::string("setControlLinkRange( ") + parameter->getName() + failure);
}

// Empty tokens between separators are kept, but a trailing separator adds none: "A,,B" gives "A",
// "" and "B", while "A," gives just "A". An empty list gives no tokens.
std::vector<std::string> helperTokens(const std::string& list) {
    std::vector<std::string> tokens;
    std::string::size_type position = 0;
    while (position < list.size()) {
        std::string token;
        position = CSwcHelper::nextToken(position, ',', list, token);
        tokens.push_back(token);
        if (position < list.size()) ++position;  // the separator
    }
    return tokens;
}

std::string helperJoined(const std::vector<std::string>& tokens) {
    std::string result;
    for (const std::string& token : tokens) {
        // The separator depends on the text so far, not on the token's place, so empty tokens at
        // the front leave no comma behind.
        if (!result.empty()) result += ",";
        result += token;
    }
    return result;
}

}  // namespace

void CSwcHelper::setUsp(USPI::IUniversalSewingProcessor* processor) { gHelperUsp.store(processor); }
USPI::IUniversalSewingProcessor* CSwcHelper::getUsp() { return gHelperUsp.load(); }

void CSwcHelper::getCurrentIndexes(int32_t& pattern, int32_t& segment, int32_t& action) {
    // Preset to -1, so an index the processor does not fill in reads as no position.
    pattern = segment = action = -1;
    helperUsp().getIteratorPosition(pattern, segment, action);
}

int32_t CSwcHelper::getCurrentPatternIndex() {
    int32_t pattern, segment, action;
    getCurrentIndexes(pattern, segment, action);
    return pattern;
}

int32_t CSwcHelper::getCurrentSegmentIndex() {
    int32_t pattern, segment, action;
    getCurrentIndexes(pattern, segment, action);
    return segment;
}

int32_t CSwcHelper::getCurrentActionIndex() {
    int32_t pattern, segment, action;
    getCurrentIndexes(pattern, segment, action);
    return action;
}

void CSwcHelper::getCurrentPatternAndSegmentIndex(int32_t& pattern, int32_t& segment) {
    int32_t action;
    getCurrentIndexes(pattern, segment, action);
}

void CSwcHelper::traceCurrentPosition(std::string& text) { helperUsp().getElementDescription(text, -1, -1, -1); }

CSwcHelper::ParameterPtr CSwcHelper::getElementProperty(ParameterPtr& result, int32_t id, int32_t pattern,
                                                        int32_t segment, int32_t action) {
    // The id moves from second place here to last place in the processor's call. The property is
    // both stored in result and returned.
    result = helperUsp().getElementProperty(pattern, segment, action, id);
    return result;
}

bool CSwcHelper::hasLengthMeasuringMode() {
    if (getUsp() == nullptr) return false;
    return helperUsp().hasLengthMeasuringMode(getCurrentPatternIndex());
}

bool CSwcHelper::isCurrentActionValid() {
    // The order matters: helperUsp() and getCurrentActionIndex() are fatal without a processor, so
    // the pointer test has to short-circuit them.
    return getUsp() != nullptr && helperUsp().isCombinationLoaded() && getCurrentActionIndex() >= 0;
}

bool CSwcHelper::getCommandIterator() { return helperUsp().getCommandIterator(); }

// On false, lower and upper keep what the caller had in them. A link without a value counts as a
// failure even if it has limits, and a single missing limit is reported as 0.0.
bool CSwcHelper::getControlInputRange(double& lower, double& upper, int32_t id) {
    if (getUsp() == nullptr) return false;
    const ParameterPtr input = helperUsp().getControlInputParameter(id, -1, -1, -1);
    if (input.isNull() || helperValue(input.get()) == nullptr) return false;
    const CVariant* minValue = input->getMinValue();
    const CVariant* maxValue = input->getMaxValue();
    lower = minValue != nullptr && !minValue->isNull() ? minValue->asDouble() : 0.0;
    upper = maxValue != nullptr && !maxValue->isNull() ? maxValue->asDouble() : 0.0;
    return true;
}

bool CSwcHelper::getMachineRangeX(double& lower, double& upper) {
    return getControlInputRange(lower, upper, kHelperMachineRangeX);
}

// Needs a processor. The position is selected first and traced afterwards, with the indexes as
// passed in, so a -1 appears in the trace as -1.
void CSwcHelper::rewind(int32_t pattern, int32_t segment, int32_t action, bool flag) {
    helperUsp().selectPosition(pattern, segment, action, flag);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "CProcessor::rewind( " + std::to_string(pattern) + ", " + std::to_string(segment) + ", " +
                                 std::to_string(action) + " )");
    }
}

double CSwcHelper::getPresserFootPressure(ParameterPtr& parameter) {
    if (getUsp() == nullptr) return 0.5;
    ParameterPtr dedicated = helperUsp().getControlInputParameter(kHelperDedicatedPressure, -1, -1, -1);
    // The dedicated pressure wins only if its user layer is set; a value that comes merely from
    // another layer falls through to the general pressure.
    if (!dedicated.isNull() && helperValue(dedicated.get()) != nullptr && dedicated->isLayerSet(CParameter::USER)) {
        parameter = dedicated;
        return helperValue(dedicated.get())->asDouble();
    }
    ParameterPtr pressure = helperUsp().getControlInputParameter(kHelperPresserFootPressure, -1, -1, -1);
    if (!pressure.isNull() && helperValue(pressure.get()) != nullptr) {
        parameter = pressure;
        return helperValue(pressure.get())->asDouble();
    }
    // With no usable link the result is 0.5 and parameter is left as the caller passed it, so the
    // caller cannot take it as the source of this value.
    return 0.5;
}

bool CSwcHelper::isScalingRestrictionIgnored() {
    const auto parameter = helperPublished(kHelperIgnoreScalingRestriction);
    const CVariant* value = helperValue(parameter);
    return value != nullptr && value->asBool();
}

bool CSwcHelper::isNamedNonFamilyPresserFoot() {
    const auto parameter = helperPublished(kHelperPresserFootName);
    const CVariant* value = helperValue(parameter);
    // An unset or non-text name gives false, so false does not by itself mean a family foot. The
    // search is case-sensitive.
    return value != nullptr && value->isString() && value->asString().find("FAMILY") == std::string::npos;
}

bool CSwcHelper::isLMSPresserFootRecommended() {
    const auto lmsParameter = helperPublished(kHelperPresserFootLmsName);
    const CVariant* lmsName = helperValue(lmsParameter);
    // "3A" stands in when no name has been published as text.
    const std::string name = lmsName != nullptr && lmsName->isString() ? lmsName->asString() : "3A";
    if (getUsp() == nullptr) return false;
    const ParameterPtr recommendation =
        helperUsp().getControlInputParameter(kHelperPresserFootRecommendation, -1, -1, -1);
    // The recommendation is a control input but the alternatives are a state output, hence the two
    // different getters. Either list containing the name is enough.
    const ParameterPtr alternatives = helperUsp().getStateOutputParameter(kHelperPresserFootAlternatives, -1, -1, -1);
    return helperText(helperValue(recommendation.get())).find(name) != std::string::npos ||
           helperText(helperValue(alternatives.get())).find(name) != std::string::npos;
}

// Merges one parameter over the patterns of the combination: lowest minimum, highest maximum,
// highest value. Two patterns with -2 to 4 at 1 and -3 to 6 at 5 give -3 to 6 at 5. The three
// results start at 0, so the range includes 0 and the value does not go below it.
void CSwcHelper::computeCombinationRange(ParameterPtr& parameter) {
    if (parameter.isNull() || getUsp() == nullptr) return;
    double lower = 0.0;
    double value = 0.0;
    double upper = 0.0;
    const int32_t count = helperUsp().getPatternCount();
    for (int32_t index = 0; index < count; ++index) {
        const ParameterPtr input = helperUsp().getControlInputParameter(parameter->getId(), index, -1, -1);
        const CVariant* current = helperValue(input.get());
        // A pattern without a value for this id contributes nothing, not even its limits.
        if (current == nullptr) continue;
        const CVariant* minValue = input->getMinValue();
        const CVariant* maxValue = input->getMaxValue();
        if (minValue != nullptr && !minValue->isNull())
            lower = std::min(lower, helperRoundTo(minValue->asDouble(), 0.01));
        if (maxValue != nullptr && !maxValue->isNull())
            upper = std::max(upper, helperRoundTo(maxValue->asDouble(), 0.01));
        value = std::max(value, helperRoundTo(current->asDouble(), 0.001));
    }
    // The results go into a clone and the caller's handle is redirected to it, so other holders of
    // the original parameter see no change.
    CParameter* copy = CParameter::clone(parameter.get());
    copy->setMinValue(new CVariant(static_cast<float>(helperRoundTo(lower, 0.01))));
    copy->setMaxValue(new CVariant(static_cast<float>(helperRoundTo(upper, 0.01))));
    copy->setTempFloat(static_cast<float>(helperRoundTo(value, 0.01)));
    parameter = ParameterPtr(copy);
}

// Adds the relative value to the absolute one and clamps the sum to the limits of the relative
// parameter. With absolute 2.0, relative 0.5 and a maximum of 2.3, the sum 2.5 becomes 2.3. Both
// handles must be set and carry the same id; anything else is fatal.
CSwcHelper::ParameterPtr CSwcHelper::relative2Abslolut(const ParameterPtr& relative, const ParameterPtr& absolute,
                                                       bool onlyWhenTemporary) {
    TQX_CHECK(!relative.isNull() && !absolute.isNull());
    if (relative->getId() != absolute->getId()) {
        trace(TCSI::TL_ERROR, std::string("ParamId missmatch in  relative2Abslolut( ") + relative->getName() + " , " +
                                  absolute->getName() + " ) ");
        TQX_FATAL();
    }
    ParameterPtr copy(CParameter::clone(relative.get()));
    const CVariant* relativeValue = helperValue(relative.get());
    const CVariant* absoluteValue = helperValue(absolute.get());
    // Without two numeric values the clone is returned as it is, neither summed nor clamped.
    if (relativeValue == nullptr || absoluteValue == nullptr || !relativeValue->isNumeric() ||
        !absoluteValue->isNumeric())
        return copy;
    double delta = 0.0;
    // With onlyWhenTemporary, a relative value that has no temporary layer counts as 0, and the
    // result is the absolute value within the limits.
    if (!onlyWhenTemporary || relative->isLayerSet(CParameter::TEMP)) delta = relativeValue->asDouble();
    double value = absoluteValue->asDouble() + delta;
    const CVariant* upper = copy->getMaxValue();
    if (upper != nullptr && !upper->isNull() && value > upper->asDouble()) value = upper->asDouble();
    // Tested after the upper limit, so the lower one decides if the two should contradict each
    // other.
    const CVariant* lower = copy->getMinValue();
    if (lower != nullptr && !lower->isNull() && value < lower->asDouble()) value = lower->asDouble();
    copy->setTempFloat(static_cast<float>(value));
    return copy;
}

void CSwcHelper::fitToSteps(ParameterPtr& parameter, double stepsPerUnit) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // counts.
    if (!(stepsPerUnit > 0.0)) {
        trace(TCSI::TL_WARNING, std::string("fitToSteps: no positive step count for ") +
                                    (parameter.isNull() ? "UNDEF" : parameter->getName()) + ", left unrounded");
        return;
    }
    // 20 steps per unit become a resolution of 0.05. A null parameter is left to fitToResolution,
    // which ignores it.
    fitToResolution(parameter, 1.0 / stepsPerUnit);
}

// Rounds limits and layers in place, so everyone who shares the parameter sees the new values,
// unlike computeCombinationRange, which works on a clone.
void CSwcHelper::fitToResolution(ParameterPtr& parameter, double resolution) {
    if (parameter.isNull()) return;
    if (!(resolution > 0.0)) {
        trace(TCSI::TL_WARNING,
              std::string("fitToResolution: no positive resolution for ") + parameter->getName() + ", left unrounded");
        return;
    }
    const CVariant* minValue = parameter->getMinValue();
    const CVariant* maxValue = parameter->getMaxValue();
    // The limits are rounded as a pair or not at all, and both new values are computed before
    // either setter replaces an old one.
    if (minValue != nullptr && !minValue->isNull() && maxValue != nullptr && !maxValue->isNull()) {
        CVariant* newMin = helperRounded(*minValue, resolution);
        CVariant* newMax = helperRounded(*maxValue, resolution);
        parameter->setMinValue(newMin);
        parameter->setMaxValue(newMax);
    }
    const CVariant* temp = parameter->getValue(CParameter::TEMP, false);
    // Only a layer that is already set is rewritten; writing an unset one would create a
    // temporary, user or default value that nobody had chosen. The same holds for the two layers
    // below.
    if (parameter->isLayerSet(CParameter::TEMP) && temp != nullptr && !temp->isNull())
        parameter->setTempValue(helperRounded(*temp, resolution));
    const CVariant* user = parameter->getValue(CParameter::USER, false);
    if (parameter->isLayerSet(CParameter::USER) && user != nullptr && user->isNumeric())
        parameter->setUserValue(helperRounded(*user, resolution));
    const CVariant* defaultValue = parameter->getValue(CParameter::DEFAULT, false);
    if (parameter->isLayerSet(CParameter::DEFAULT) && defaultValue != nullptr && defaultValue->isNumeric())
        parameter->setDefaultValue(helperRounded(*defaultValue, resolution));
}

// Maps value linearly from the source range to the target range without clamping. From 0..10 to
// 100..200, 2.5 becomes 125 and 12 becomes 220. If one of the four handles is null, value stays as
// it is.
void CSwcHelper::mapToRange(const ParameterPtr& sourceMin, const ParameterPtr& sourceMax, const ParameterPtr& targetMin,
                            const ParameterPtr& targetMax, float& value) {
    if (sourceMin.isNull() || sourceMax.isNull() || targetMin.isNull() || targetMax.isNull()) return;
    auto bounds = [](const ParameterPtr& low, const ParameterPtr& high, float& from, float& to) {
        const CVariant* a = helperValue(low.get());
        const CVariant* b = helperValue(high.get());
        if (a != nullptr && b != nullptr && a->isNumeric() && b->isNumeric()) {
            from = a->asFloat();
            to = b->asFloat();
        } else {
            // One unusable bound replaces the whole pair with 0..1, so a real limit is not mixed
            // with a substitute.
            from = 0.0F;
            to = 1.0F;
        }
    };
    float s0, s1, t0, t1;
    bounds(sourceMin, sourceMax, s0, s1);
    bounds(targetMin, targetMax, t0, t1);
    value = t0 + (value - s0) * (t1 - t0) / (s1 - s0);
}

int32_t CSwcHelper::roundHalfAwayFromZero(double value) {
    // The cast cuts toward zero, so the half has to carry the sign of the value: 2.5 becomes 3,
    // -2.5 becomes -3 and -2.4 becomes -2. The result must fit into 32 bits.
    return static_cast<int32_t>(value >= 0.0 ? value + 0.5 : value - 0.5);
}

double CSwcHelper::getDistance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double CSwcHelper::getPi() { return BTI::getPi(); }

void CSwcHelper::publishMachineRangeFeedX(double minValue, double maxValue) {
    helperPublishRange(kHelperMachineRangeFeedX, minValue, maxValue, 1.0, " )  failed  ControlLink returned false");
}

void CSwcHelper::publishMachineRangeX(double minValue, double maxValue) {
    helperPublishRange(kHelperMachineRangeX, minValue, maxValue, 1.0, " )  failed  ControlLink returned false");
}

void CSwcHelper::publishMachineRangeY(double minValue, double maxValue) {
    helperPublishRange(kHelperMachineRangeY, minValue, maxValue, 1.0, " )  failed  ControlLink returned false");
}

// The X step ranges are published at twice the given limits, so -4.5 to 4.5 goes out as -9 to 9.
// The Y counterparts use a factor of 1.
void CSwcHelper::publishMaxStepX(double minValue, double maxValue) {
    helperPublishRange(kHelperMaxStepX, minValue, maxValue, 2.0, " )  failed  ControlLink returned false");
}

void CSwcHelper::publishMaxStepY(double minValue, double maxValue) {
    helperPublishRange(kHelperMaxStepY, minValue, maxValue, 1.0, " ) FAILED  ControlLink returns false");
}

void CSwcHelper::publishMinStepX(double minValue, double maxValue) {
    helperPublishRange(kHelperMinStepX, minValue, maxValue, 2.0, " ) FAILED  ControlLink returned false");
}

void CSwcHelper::publishMinStepY(double minValue, double maxValue) {
    helperPublishRange(kHelperMinStepY, minValue, maxValue, 1.0, " ) FAILED  ControlLink returned false");
}

// Derives the size of one step from a value span and the step counts at its ends: -4.5 to 4.5 over
// -90 to 90 steps gives 9 / 180 = 0.05. The result is published as value, minimum and maximum
// alike.
void CSwcHelper::publishAxisResolution(double minValue, double maxValue, int32_t minSteps, int32_t maxSteps,
                                       int32_t id) {
    USPI::IUniversalSewingProcessor* processor = gHelperUsp.load();
    if (processor == nullptr) return;
    // Equal counts would make the divisor zero. The substitute of -1 and 1 divides the span by 2
    // and keeps the call going after a warning.
    if (minSteps == maxSteps) {
        const ParameterPtr named(new CParameter(static_cast<uint16_t>(id)));
        trace(TCSI::TL_WARNING, std::string(" invalid Ranges ParamId: ") + named->getName() +
                                    " MinSteps = " + std::to_string(minSteps) +
                                    " MaxSteps = " + std::to_string(maxSteps) + "  --> forced to -1, 1");
        minSteps = -1;
        maxSteps = 1;
    }
    // The absolute value keeps the resolution positive when the steps run against the direction of
    // the values.
    const float resolution = std::fabs(static_cast<float>((maxValue - minValue) / (maxSteps - minSteps)));
    ParameterPtr parameter(new CParameter(static_cast<uint16_t>(id), new CVariant(resolution), new CVariant(resolution),
                                          new CVariant(resolution)));
    if (!processor->setControlLinkValue(parameter, nullptr, true, true, false, true))
        trace(TCSI::TL_WARNING,
              std::string("setControlLinkValue( ") + parameter->getName() + " ) FAILED  ControlLink returns false");
}

void CSwcHelper::publishAxisRanges(const AxisRanges& needlePositionX, const AxisRanges& feedX,
                                   const AxisRanges& feedY) {
    // Names the four table slots in order, from the negative outer limit to the positive one. The
    // minimum steps use the inner pair 1 and 2; machine range, maximum steps and resolution use
    // the outer pair 0 and 3.
    enum { kMaxNegative = 0, kMinNegative = 1, kMinPositive = 2, kMaxPositive = 3 };
    const AxisRanges& x = needlePositionX;
    publishMachineRangeX(x.values[kMaxNegative], x.values[kMaxPositive]);
    publishMinStepX(x.values[kMinNegative], x.values[kMinPositive]);
    publishMaxStepX(x.values[kMaxNegative], x.values[kMaxPositive]);
    publishAxisResolution(x.values[kMaxNegative], x.values[kMaxPositive], x.steps[kMaxNegative], x.steps[kMaxPositive],
                          kHelperXAxisResolution);
    // This is the one value taken from feedX; steps and resolution of the X axis come from the
    // needle position table.
    publishMachineRangeFeedX(feedX.values[kMaxNegative], feedX.values[kMaxPositive]);
    const AxisRanges& y = feedY;
    publishMachineRangeY(y.values[kMaxNegative], y.values[kMaxPositive]);
    publishMinStepY(y.values[kMinNegative], y.values[kMinPositive]);
    publishMaxStepY(y.values[kMaxNegative], y.values[kMaxPositive]);
    publishAxisResolution(y.values[kMaxNegative], y.values[kMaxPositive], y.steps[kMaxNegative], y.steps[kMaxPositive],
                          kHelperYAxisResolution);
}

// The part comes first and the text second, the reverse of a find call. An empty part counts as
// contained.
bool CSwcHelper::containsText(const std::string& part, const std::string& text) {
    return text.find(part) != std::string::npos;
}

// Appends to token without clearing it, so the caller supplies an empty one. Returns the index of
// the separator or the text's size, and the caller must step over the separator: "A,B" from 0
// gives "A" and 1.
std::string::size_type CSwcHelper::nextToken(std::string::size_type position, char separator, const std::string& text,
                                             std::string& token) {
    while (position < text.size() && text[position] != separator) token += text[position++];
    return position;
}

// Keeps the tokens in which part occurs: part "1" leaves "1A,1D" of "1A,2B,1D". The result is
// assigned last, so it may be the same string as list.
void CSwcHelper::keepTokensContaining(const std::string& part, const std::string& list, std::string& result) {
    std::vector<std::string> kept;
    for (const std::string& token : helperTokens(list))
        if (containsText(part, token)) kept.push_back(token);
    result = helperJoined(kept);
}

// The test runs the other way round here: a token stays if it occurs in text. The list "1A,2B"
// with the text "foot 2B" leaves "2B".
void CSwcHelper::keepTokensContainedIn(const std::string& list, const std::string& text, std::string& result) {
    std::vector<std::string> kept;
    for (const std::string& token : helperTokens(list))
        if (containsText(token, text)) kept.push_back(token);
    result = helperJoined(kept);
}

bool CSwcHelper::keepTokensNotContaining(const std::string& part, const std::string& list, std::string& result) {
    const std::vector<std::string> tokens = helperTokens(list);
    std::vector<std::string> kept;
    for (const std::string& token : tokens)
        if (!containsText(part, token)) kept.push_back(token);
    // If the filter removes everything, the last token is handed back with false, so the caller
    // still gets an entry: "1A,1D" without "1" gives "1D". An empty list gives an empty result and
    // false.
    if (kept.empty()) {
        result = tokens.empty() ? "" : tokens.back();
        return false;
    }
    result = helperJoined(kept);
    return true;
}

void CSwcHelper::selectFromParameter(std::string& result, const ParameterPtr& parameter, const std::string& text) {
    // A null parameter leaves result untouched, whereas a parameter without a text value empties
    // it.
    if (parameter.isNull()) return;
    keepTokensContainedIn(helperText(helperValue(parameter.get())), text, result);
}

void CSwcHelper::chooseText(std::string& result, const std::string& fallback, const std::string& override,
                            bool useOverride) {
    // The override applies even if it is empty, and the fallback is used only when the selection
    // has left nothing.
    if (useOverride) {
        result = override;
    } else if (result.empty()) {
        result = fallback;
    }
}

void CSwcHelper::selectAndChoose(std::string& result, const ParameterPtr& parameter, const std::string& text,
                                 const std::string& fallback, const std::string& override, bool useOverride) {
    // The selection has to run first, because chooseText decides by whether result is empty. With
    // a null parameter the caller's earlier result takes part in that decision.
    selectFromParameter(result, parameter, text);
    chooseText(result, fallback, override, useOverride);
}

}  // namespace SWC
