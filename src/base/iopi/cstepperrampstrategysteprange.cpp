#include "iopi/cstepperrampstrategysteprange.h"

#include <algorithm>

#include "iopi/iopitrace.h"
#include "seri/attributes.h"
#include "seri/cglobalfactory.h"

namespace IOPI {

namespace {

// The nested strategy under name: read into a new object adopted by member, or written from it.
void addStrategy(SERI::ISerContext& context, const char* name, CStepperRampStrategyPtr& member, bool reading) {
    SERI::IComplexType* object = reading ? nullptr : member.get();
    SERI::addComplexAttribute(context, name, object, SERI::CGlobalFactory::getInstance());
    if (!reading) return;
    auto* strategy = dynamic_cast<IStepperRampStrategy*>(object);
    if (strategy == nullptr && object != nullptr) {
        trace(TCSI::TL_ERROR, std::string(name) + " is no stepper ramp strategy");
        delete object;
    }
    member = strategy;
}

}  // namespace

CStepperRampStrategyStepRange::~CStepperRampStrategyStepRange() = default;

void CStepperRampStrategyStepRange::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "StepRange", stepRange_, SERI::kMayBeLeftOut);
    addStrategy(context, "StrategyLowerEqualStepRange", lower_, isReading());
    addStrategy(context, "StrategyUpperStepRange", upper_, isReading());
}

void CStepperRampStrategyStepRange::set(int32_t stepRange, const CStepperRampStrategyPtr& lowerEqual,
                                        const CStepperRampStrategyPtr& upper) {
    stepRange_ = stepRange;
    lower_ = lowerEqual;
    upper_ = upper;
}

void CStepperRampStrategyStepRange::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    if (!isComplete()) return;
    (stepRange_ < steps ? upper_ : lower_)->generate(steps, timeUs, cb);
}

int32_t CStepperRampStrategyStepRange::getStepCount() {
    if (!hasBoth()) return 0;
    return std::min(lower_->getStepCount(), upper_->getStepCount());
}

void CStepperRampStrategyStepRange::resolveReferences(IStepperRampStrategy* root) {
    if (!lower_.isNull()) lower_->resolveReferences(root);
    if (!upper_.isNull()) upper_->resolveReferences(root);
}

bool CStepperRampStrategyStepRange::isComplete() {
    if (!hasBoth()) {
        trace(TCSI::TL_ERROR, "step range " + getStrategyName() + " lacks one of its strategies");
        return false;
    }
    return lower_->isComplete() && upper_->isComplete();
}

}  // namespace IOPI
