/*
 * Works out the needle thread tension and passes it to the tension axis. Parameter changes select
 * the parts of a calculation chain: a shifter, an optional directional strategy and an x offset
 * strategy. updateThreadTensionStrategy then runs them in that order on one shared tension and
 * factor, and a handler applies and publishes the result. The selected parts are plain pointers to
 * members of CSwcThreadTension, so nothing is allocated or freed when they change, and null means
 * that the part is left out.
 */
#include "swc/cswcthreadtension.h"

#include <cmath>
#include <string>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "swc/swcparameters.h"

namespace SWC {

namespace {

// Tensions are rounded to this grid before they are compared or published, so differences smaller
// than one step do not count as a change.
constexpr double kTensionGrid = 0.012;

// A parameter that is missing or has no value counts as false.
bool publishedTrue(ISwcThreadTensionContext& context, int32_t id) {
    const ParameterPtr p = context.getPublished(id);
    return hasValue(p) && p->getValue(PARI::CParameter::TEMP, true)->asBool();
}

}  // namespace

void CSwcThreadTensionHiddenStrategy::applyTension(double& tension, double& factor) {
    const ParameterPtr t = context_.getControlInput(kThreadTension);
    // The axis receives only the distance from the default: a tension of 4.5 with a default of 4.0
    // gives an offset of 0.5. Without a value the offset stays as it was, while emphasis and move
    // still follow.
    if (hasValue(t)) context_.setAxisOffset(static_cast<float>(tension - defaultOf(t)));
    context_.setAxisEmphasis(static_cast<float>(factor));
    context_.moveAxis();
}

void CSwcThreadTensionTransparentStrategy::applyTension(double& tension, double&) {
    // The axis takes the absolute tension here, so offset and emphasis are set to their neutral
    // values; left over from the hidden handler, they would change the tension a second time.
    context_.setAxisTension(static_cast<float>(tension));
    context_.setAxisOffset(0.0f);
    context_.setAxisEmphasis(1.0f);
    const ParameterPtr t = context_.getControlInput(kThreadTension);
    // With a TEMP value set, the axis receives the new values but is not moved from here.
    if (t.isNull() || !t->isLayerSet(PARI::CParameter::TEMP)) context_.moveAxis();
}

void CSwcThreadTensionTransparentStrategy::publishTension(double& tension, double& factor) {
    const ParameterPtr t = context_.getControlInput(kThreadTension);
    if (!hasValue(t)) return;
    const double current = roundTo(valueOf(t), kTensionGrid);
    const double def = roundTo(defaultOf(t), kTensionGrid);
    // Must be worked out before the default is written below. A current value of 4.2 against a
    // default of 4.0 counts as the user's own setting; equal values let TEMP follow the new
    // default.
    const bool differs = std::fabs(current - def) >= kTensionGrid;
    const float v = static_cast<float>(roundTo(tension * factor, kTensionGrid));
    context_.setControlLinkValue(ParameterPtr(new PARI::CParameter(kThreadTension, new PARI::CVariant(v))),
                                 ISwcThreadTensionContext::kDefaultLayer, true);
    if (differs) return;  // the user's own TEMP value stays
    auto* temp = new PARI::CParameter(kThreadTension, new PARI::CVariant(v));
    temp->setTempValue(new PARI::CVariant(v));
    context_.setControlLinkValue(ParameterPtr(temp), ISwcThreadTensionContext::kTempLayer, true);
}

// Writes only the default layer, so a TEMP value set by the user is left alone.
void CSwcThreadTensionTransparentStrategy::publishShift() {
    if (!hasValue(context_.getControlInput(kThreadTension))) return;
    const float v = context_.getAxisShiftOffset() * context_.getAxisEmphasis();
    context_.setControlLinkValue(ParameterPtr(new PARI::CParameter(kThreadTension, new PARI::CVariant(v))),
                                 ISwcThreadTensionContext::kDefaultLayer, true);
}

// The strategies share the context by reference, so it must outlive this object. Until a parameter
// change selects something else, the consumption shifter and the hidden handler are in use.
CSwcThreadTension::CSwcThreadTension(ISwcThreadTensionContext& context)
    : context_(context),
      empiricalStroke_(context),
      empiricalScaleX_(context),
      empiricalConsumption_(context),
      needlePosition_(context),
      korvs_(context),
      signed_(context),
      unsigned_(context),
      decorative_(context),
      practical_(context),
      stepStitch_(context),
      regularPractical_(context),
      directionOnly_(context),
      directionAndScalings_(context),
      offsetX_(context),
      hidden_(context),
      transparent_(context),
      myThreadTensionShifter(&empiricalConsumption_),
      myOffsetXStrategy(&offsetX_),
      myThreadTensionHandler(&hidden_) {}

CSwcThreadTension::~CSwcThreadTension() = default;

bool CSwcThreadTension::loadTables() {
    bool ok = regularPractical_.loadTables();
    // The call stands before "&& ok" on purpose: the other way round, one failed table would keep
    // the remaining ones from loading.
    ok = offsetX_.loadTables() && ok;
    ok = directionOnly_.loadTables() && ok;
    return directionAndScalings_.loadTables() && ok;
}

void CSwcThreadTension::selectDefaultShifter() {
    const std::string name = context_.getConfigText("DefaultThreadTensionShifter");
    ISwcThreadTensionShifter* shifter = nullptr;
    if (name == "TTSNeedlePositionControlled")
        shifter = &needlePosition_;
    else if (name == "TTSKorvsStrategyNeedleStrokeControlled")
        shifter = &korvs_;
    else if (name == "TTSSignedNeedleStrokeControlled")
        shifter = &signed_;
    else if (name == "TTSUnsignedNeedleStrokeControlled")
        shifter = &unsigned_;
    else if (name == "TTShifterEmpiricalStrategyNeedleStrokeControlled")
        shifter = &empiricalStroke_;
    else if (name == "TTShifterEmpiricalStrategyScaleXControlled")
        shifter = &empiricalScaleX_;
    else if (name == "TTShifterEmpiricalStrategyThreadConsumptionControlled")
        shifter = &empiricalConsumption_;
    // An unknown or empty name stores null, which turns shifting off. The configured emphasis is
    // given only to a shifter selected here.
    myThreadTensionShifter = shifter;
    if (shifter != nullptr)
        shifter->setShifterEmphasis(static_cast<float>(context_.getConfigValue("DefaultThreadTensionShifterEmphasis")));
}

void CSwcThreadTension::onThreadTensionParameterChanged(const ParameterPtr& parameter) {
    // The default is chosen first and stays in force if the parameter has no value or the switch
    // for cases 1 to 3 is off. Case 4 likewise keeps it unless dependence on scales is published.
    // Any other number removes the shifter.
    selectDefaultShifter();
    context_.resetAxis();
    if (hasValue(parameter)) {
        switch (static_cast<int32_t>(valueOf(parameter))) {
            case 1:
                if (context_.getConfigSwitch("StepStitchTTShifterIsEnabled")) myThreadTensionShifter = &stepStitch_;
                break;
            case 2:
                if (context_.getConfigSwitch("PracticalStitchTTShifterIsEnabled")) myThreadTensionShifter = &practical_;
                break;
            case 3:
                if (context_.getConfigSwitch("DecorativeStitchTTShifterIsEnabled"))
                    myThreadTensionShifter = &decorative_;
                break;
            case 4:
                if (publishedTrue(context_, kDependingOnScales)) {
                    regularPractical_.prepareScaleTracking();
                    myThreadTensionShifter = &regularPractical_;
                }
                break;
            default:
                myThreadTensionShifter = nullptr;
                break;
        }
    }
    if (myThreadTensionShifter != nullptr) myThreadTensionShifter->startStrategy();
}

void CSwcThreadTension::onThreadTensionStrategyParameterChanged(const ParameterPtr& parameter) {
    // Cleared first, so each early return below leaves the directional part switched off.
    myDirectionalStrategy = nullptr;
    if (!hasValue(parameter) || !publishedTrue(context_, kDependingOnDirection)) return;
    const int32_t value = static_cast<int32_t>(valueOf(parameter));
    if (value == 4) {
        myDirectionalStrategy = &directionOnly_;
    } else if (value == 5) {
        myDirectionalStrategy = &directionAndScalings_;
    } else {
        return;
    }
    const ParameterPtr angle = context_.getControlInput(kPatternAngle);
    // Passes the present angle on at once, so the new strategy need not wait for the next change
    // of angle.
    if (hasValue(angle)) context_.forwardParameterChange(angle);
}

void CSwcThreadTension::forwardParameterChange(const ParameterPtr& parameter) {
    if (myDirectionalStrategy == nullptr) return;
    // The strategy must know the new direction before the recalculation is started.
    myDirectionalStrategy->notifyDirectionChanged(parameter);
    context_.updateThreadTensionStrategy(parameter);
}

void CSwcThreadTension::updateThreadTensionStrategy() {
    const ParameterPtr t = context_.getControlInput(kThreadTension);
    if (t.isNull()) return;
    const ParameterPtr show = context_.getPublished(kShowThreadTensionStrategy);
    if (!hasValue(show)) return;
    // Chosen anew on each run, so a changed setting takes effect with the next update.
    myThreadTensionHandler = show->getValue(PARI::CParameter::TEMP, true)->asBool()
                                 ? static_cast<ISwcThreadTensionHandler*>(&transparent_)
                                 : &hidden_;
    if (!myThreadTensionHandler->isApplicable()) return;
    // Starts from the default, not the TEMP value, so a user's own setting does not feed into the
    // calculation.
    double tension = hasValue(t) ? defaultOf(t) : 0.0;
    double factor = 1.0;
    bool ok = true;
    if (myThreadTensionShifter != nullptr) {
        ok = myThreadTensionShifter->calculateThreadTension(tension, factor) && ok;
    } else {
        // Without a shifter, the backup's default replaces the starting tension if there is one.
        const ParameterPtr backup = context_.getControlInput(kThreadTensionBackup);
        if (hasValue(backup)) tension = defaultOf(backup);
    }
    if (myDirectionalStrategy != nullptr) ok = myDirectionalStrategy->calculateThreadTension(tension, factor) && ok;
    if (publishedTrue(context_, kDependingOnLmr) && myOffsetXStrategy != nullptr && !context_.isPatternRotated(10) &&
        isStepStitchRatioReached() && myThreadTensionShifter != nullptr)
        ok = myOffsetXStrategy->calculateThreadTension(tension, factor) && ok;
    // If one part fails, neither the axis nor the published value is touched.
    if (!ok) return;
    // Applying comes first because it reads the default or the TEMP layer, which publishing can
    // rewrite.
    myThreadTensionHandler->applyTension(tension, factor);
    myThreadTensionHandler->publishTension(tension, factor);
}

bool CSwcThreadTension::isStepStitchRatioReached() {
    const ParameterPtr ratio = context_.getPublished(kStepStitchRatio);
    const ParameterPtr x = context_.getControlInput(kScaleX);
    const ParameterPtr y = context_.getControlInput(kScaleY);
    if (!hasValue(ratio) || !hasValue(x) || !hasValue(y)) return false;
    const double width = valueOf(x) * context_.getNeedleStrokeWidth();
    const double length = valueOf(y) * context_.getFeedReach();
    // The length test prevents a division by zero. With a ratio of 50 and a length of 10, a width
    // of 4 passes (0.5 against 0.4) and a width of 6 does not.
    return length > 0.0 && valueOf(ratio) / 100.0 >= width / length;
}

// Sends the parameter's value straight to the axis, bypassing the chain; offset and emphasis
// remain as last set.
void CSwcThreadTension::updateThreadTension() {
    const ParameterPtr t = context_.getControlInput(kThreadTension);
    if (!hasValue(t)) return;
    context_.setAxisTension(static_cast<float>(valueOf(t)));
    context_.moveAxis();
}

}  // namespace SWC
