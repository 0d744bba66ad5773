/*
 * Gives operations that tie machine parameters to the pattern processor their shared tools: access
 * to processor values, rounding to machine resolution and the choice of a presser foot. The
 * processor is fetched through CSwcHelper on each use, and its absence ends in a null parameter, a
 * false, a preset index or count, or an early return. Control inputs and state outputs come from
 * the processor, while publishedText reads what was last announced as changed. Results leave
 * through the control link or through publish, which hands them to the sewing controller.
 */
#include "swc/cswcinoutoperation.h"

#include <cmath>
#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswchelper.h"
#include "swc/cswclogicalaxis.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

using PARI::CParameter;
using PARI::CVariant;

enum : uint16_t {
    kInOutLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kInOutCuttingSpaceWidth = PARI::SEW_PATTERN_CUTTING_SPACE_WIDTH,
    kInOutScaleX = PARI::SEW_SCALE_X,
    kInOutScaleY = PARI::SEW_SCALE_Y,
    kInOutPresserFootAvailableNames = PARI::TQX_PRESSER_FOOT_AVAILABLE_NAMES,
    kInOutStandardNameSingle = PARI::SEW_PRESSER_FOOT_STANDARD_NAME_SINGLE_MODE,
    kInOutStandardNameCombination = PARI::SEW_PRESSER_FOOT_STANDARD_NAME_COMBINATION_MODE,
    kInOutSidewayMotionName = PARI::SEW_PRESSER_FOOT_SIDEWAY_MOTION_NAME_COMBINATION_MODE,
    kInOutPresserFootRecommendation = PARI::TQX_PRESSER_FOOT_RECOMMENDATION,
    kInOutNeedleName = PARI::TQX_NEEDLE_NAME,
    kInOutStitchPlateName = PARI::TQX_STITCH_PLATE_NAME,
};

}  // namespace

// The controller is kept as a plain pointer and not deleted here, so it has to outlive the
// operation. controller() dereferences it unchecked.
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

// The outputs are set before the processor check because callers such as currentPatternIndex pass
// uninitialised variables.
void CSwcInOutOperation::currentIndexes(int32_t& pattern, int32_t& segment, int32_t& action) {
    pattern = segment = action = -1;
    if (usp() != nullptr) CSwcHelper::getCurrentIndexes(pattern, segment, action);
}

int32_t CSwcInOutOperation::currentPatternIndex() {
    int32_t pattern, segment, action;
    currentIndexes(pattern, segment, action);
    return pattern;
}

void CSwcInOutOperation::combinationCounts(int32_t& patterns, int32_t& segments, int32_t& actions) {
    patterns = segments = actions = 0;
    if (USPI::IUniversalSewingProcessor* processor = usp()) processor->getSecuringData(patterns, segments, actions);
}

void CSwcInOutOperation::publish(const ParameterPtr& parameter) { controller().sendParameterChanged(parameter); }

bool CSwcInOutOperation::hasValue(const ParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, CParameter::TEMP, true);
}

std::string CSwcInOutOperation::textOf(const ParameterPtr& parameter) {
    if (!hasValue(parameter)) return {};
    const CVariant* value = parameter->getValue(CParameter::TEMP, true);
    return value->isString() ? value->asString() : std::string();
}

// Works from the last announced change, so it needs no processor. A value that is not a string
// yields the fallback too.
std::string CSwcInOutOperation::publishedText(uint16_t id, const char* fallback) {
    MMU::CRcPtrConst<CParameter> published = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!PARI::parameterHasValue(published, CParameter::TEMP, true)) return fallback;
    const CVariant* value = published->getValue(CParameter::TEMP, true);
    return value->isString() ? value->asString() : std::string(fallback);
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

// The reference supplies only the id and the limits; the number comes from value. Unless both have
// a set value, value stays as it is. step is the divisor and has to be positive.
void CSwcInOutOperation::roundToResolution(ParameterPtr& value, const ParameterPtr& reference, double step) {
    if (!PARI::parameterHasValue(reference, CParameter::TEMP, true)) return;
    if (!PARI::parameterHasValue(value, CParameter::TEMP, true)) return;
    double v = value->getValue(CParameter::TEMP, true)->asDouble();
    const CVariant* minValue = reference->getMinValue();
    const CVariant* maxValue = reference->getMaxValue();
    double lower = minValue != nullptr && !minValue->isNull() ? minValue->asDouble() : 0.0;
    if (lower < 0.0) lower = 0.0;
    const double upper = maxValue != nullptr && !maxValue->isNull() ? maxValue->asDouble() : 10000.0;
    // Adding half a step before cutting off rounds to the nearest multiple: 1.3 with step 0.25
    // gives 1.425 / 0.25 = 5.7, cut to 5, so 1.25.
    v = std::trunc((v + step / 2.0) / step) * step;
    // Clamping follows the rounding, so a limit holds even where it is no multiple of step: 1.45
    // rounds to 1.5, and an upper limit of 1.3 makes it 1.3. The lower limit wins if the two
    // cross.
    if (v > upper) v = upper;
    if (v < lower) v = lower;
    // The caller's pointer is set to a new parameter; the object it referred to before keeps its
    // old value.
    value =
        ParameterPtr(new CParameter(reference->getId(), new CVariant(static_cast<float>(v)),
                                    new CVariant(static_cast<float>(lower)), new CVariant(static_cast<float>(upper))));
}

// The id picks the axis and the formula, and other ids pass unchanged. The setting for the machine
// resolution takes precedence over the one for the GUI resolution.
void CSwcInOutOperation::fitToResolution(ParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull()) return;
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    if (configuration == nullptr) return;
    CSwcAxisServer& axes = CSwcAxisServer::getInstance();
    struct Travel {
        double lowerMm = 0.0, upperMm = 0.0;
        long lowerSteps = 0, upperSteps = 0;
    };
    // A missing axis gives all zeros, which the formulas that use the travel treat as nothing to
    // fit.
    auto travelOf = [](CSwcLogicalAxis* axis) {
        Travel travel;
        if (axis == nullptr) return travel;
        float lower = 0.0f, upper = 0.0f;
        axis->getMaxNegativeValue(lower);
        axis->getMaxPositiveValue(upper);
        axis->getMaxNegativeValue(travel.lowerSteps);
        axis->getMaxPositiveValue(travel.upperSteps);
        travel.lowerMm = lower;
        travel.upperMm = upper;
        return travel;
    };
    switch (parameter->getId()) {
        case kInOutCuttingSpaceWidth: {
            double step = 0.0;
            if (configuration->getFitCuttingSpaceWidthToResolution()) {
                const Travel x = travelOf(axes.getNeedlePositionXAxis());
                const long steps = x.upperSteps - x.lowerSteps;
                // Travel divided by step count is the length of one step: -4.5 to 4.5 mm over -90
                // to 90 steps is 9 / 180 = 0.05 mm.
                if (steps != 0) step = (x.upperMm - x.lowerMm) / static_cast<double>(steps);
            } else if (configuration->getFitCuttingSpaceWidthToGUIResolution()) {
                step = configuration->getCuttingSpaceWidthGUIResolution();
            }
            if (step > 0.0) CSwcHelper::fitToResolution(parameter, step);
            break;
        }
        case kInOutScaleX: {
            const Travel x = travelOf(axes.getNeedlePositionXAxis());
            if (configuration->getFitScaleXToResolution()) {
                const long count = x.upperSteps - x.lowerSteps;
                // The scale is fitted to shares of the whole travel, one step being the smallest:
                // 180 steps give multiples of 1/180.
                if (count > 0) CSwcHelper::fitToSteps(parameter, static_cast<double>(count));
            } else if (configuration->getFitScaleXToGUIResolution()) {
                const double resolution = configuration->getScaleXGUIResolution();
                const double width = x.upperMm - x.lowerMm;
                // Turns a resolution in length into one in scale by dividing it by the travel: 0.1
                // on a width of 9 gives about 0.011. Both divisors are checked, and 0 means no
                // fitting.
                const double step = resolution != 0.0 && width != 0.0 ? 1.0 / (width / resolution) : 0.0;
                if (step > 0.0) CSwcHelper::fitToResolution(parameter, step);
            }
            break;
        }
        case kInOutScaleY: {
            const Travel y = travelOf(axes.getFeedYAxis());
            if (configuration->getFitScaleYToResolution()) {
                // Unlike x, only the positive side of the feed counts here, not the span from
                // negative to positive: 200 positive steps give multiples of 1/200.
                if (y.upperSteps > 0) CSwcHelper::fitToSteps(parameter, static_cast<double>(y.upperSteps));
            } else if (configuration->getFitScaleYToGUIResolution()) {
                const double step = y.upperMm != 0.0 ? configuration->getScaleYGUIResolution() / y.upperMm : 0.0;
                if (step > 0.0) CSwcHelper::fitToResolution(parameter, step);
            }
            break;
        }
        default:
            break;
    }
}

void CSwcInOutOperation::updatePresserFootRecommendation() {
    std::string recommendation;
    // This case skips both the matching against available names and the D filter, and it works
    // without a processor.
    if (publishedText(kInOutNeedleName, "") == "PUNCH" || publishedText(kInOutStitchPlateName, "") == "PUNCH") {
        recommendation = "45";
    } else {
        ParameterPtr input = controlInput(kInOutPresserFootRecommendation);
        // Without a control input nothing is published, so the last recommendation stays in force.
        if (input.isNull()) return;
        const std::string available = publishedText(kInOutPresserFootAvailableNames, "");
        const std::string sideways = publishedText(kInOutSidewayMotionName, "");
        // Asked separately because publishedText returns an empty string both for an unset name
        // and for an empty one.
        const bool sidewaysValued = PARI::parameterHasValue(
            PARI::CMsgPARParameterChanged::getCurrentParameter(kInOutSidewayMotionName), CParameter::TEMP, true);
        std::string description;
        USPI::IUniversalSewingProcessor* processor = usp();
        if (sidewaysValued && controller().hasCombinationOrientation(!controller().isMultiPatternMoveActive())) {
            CSwcHelper::keepTokensContainedIn(sideways, available, recommendation);
        } else if (processor != nullptr && processor->getCombinationDescription(description)) {
            CSwcHelper::keepTokensContainedIn(description, available, recommendation);
        } else {
            // Only this branch falls back to a standard name when no token fits. During a
            // multi-pattern move the combination name replaces the match even if one was found.
            CSwcHelper::keepTokensContainedIn(textOf(input), available, recommendation);
            if (controller().isMultiPatternMoveActive()) {
                recommendation = publishedText(kInOutStandardNameCombination, "1");
            } else if (recommendation.empty()) {
                recommendation = publishedText(kInOutStandardNameSingle, "1");
            }
        }
        std::string kept;
        if (controller().isUpperFeedActivated()) {
            CSwcHelper::keepTokensContaining("D", recommendation, kept);
            // With upper feed active a foot with D is preferred, not demanded: 1,1D becomes 1D,
            // while 1,2 stays as it is.
            if (kept.empty()) {
                trace(TCSI::TL_INFO,
                      "No PresserFootRecommendation for Tovrane found --> regular rcommendation set instead");
            } else {
                recommendation = kept;
            }
        } else {
            // The returned flag is not needed: if each token contains D, kept holds the last one,
            // so 1D,2D gives 2D and the recommendation does not become empty.
            CSwcHelper::keepTokensNotContaining("D", recommendation, kept);
            recommendation = kept;
        }
    }
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "PresserFootRecommendation: " << PARI::CParamInfo::getName(kInOutPresserFootRecommendation) << " = "
           << recommendation.c_str();
    }
    publish(ParameterPtr(new CParameter(kInOutPresserFootRecommendation, new CVariant(recommendation))));
}

void CSwcInOutOperation::updateCurrentStitch(int32_t parameterId, bool immediately) {
    controller().updateCurrentStitch(parameterId, immediately);
}

void CSwcInOutOperation::refreshStitchSnapShot(int32_t patternIndex) {
    controller().updateStitchSnapShot(false, patternIndex < 0 ? -1 : patternIndex, false, false);
}

// The current stitch is updated before the snapshot is requested. The unnamed flag has no effect.
void CSwcInOutOperation::refreshStitchView(int32_t patternIndex, int32_t parameterId, bool, bool immediately) {
    updateCurrentStitch(parameterId, immediately);
    refreshStitchSnapShot(patternIndex);
}

}  // namespace SWC
