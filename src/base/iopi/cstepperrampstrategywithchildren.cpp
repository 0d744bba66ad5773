/*
 * Treats a list of child strategies as one strategy by passing calls on to them in list order.
 * generate hands steps and timeUs on by reference, so each child starts from what the one before
 * it left. getStepCount keeps a nonzero sum, so the children must be in place before it or
 * generate first runs.
 */
#include "iopi/cstepperrampstrategywithchildren.h"

#include "seri/attributes.h"
#include "seri/cglobalfactory.h"

namespace IOPI {

void CStepperRampStrategyWithChildren::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    std::vector<IStepperRampStrategy*> items;
    if (isReading()) {
        SERI::addCollection(context, "Strategies", items, SERI::CGlobalFactory::getInstance());
        for (IStepperRampStrategy* item : items) children_.emplace_back(item);
    } else {
        for (const CStepperRampStrategyPtr& child : children_) items.push_back(child.get());
        SERI::addCollection(context, "Strategies", items, SERI::CGlobalFactory::getInstance());
    }
}

void CStepperRampStrategyWithChildren::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    // The fixed total comes off first, then each child's count goes back on just before its turn.
    // With 100 steps and counts 30, 0 and 20, steps drops to 50; the children see 80, 50 and 20 if
    // each uses up its share.
    steps -= getStepCount();
    for (const CStepperRampStrategyPtr& child : children_) {
        steps += child->getStepCount();
        child->generate(steps, timeUs, cb);
    }
}

int32_t CStepperRampStrategyWithChildren::getStepCount() {
    if (stepCount_ == 0) {
        for (const CStepperRampStrategyPtr& child : children_) stepCount_ += child->getStepCount();
    }
    return stepCount_;
}

void CStepperRampStrategyWithChildren::resolveReferences(IStepperRampStrategy* root) {
    for (const CStepperRampStrategyPtr& child : children_) child->resolveReferences(root);
}

MMU::CRcPtr<IStepperRampStrategy> CStepperRampStrategyWithChildren::findByName(const std::string& name) {
    if (getStrategyName() == name) return MMU::CRcPtr<IStepperRampStrategy>(this);
    for (const CStepperRampStrategyPtr& child : children_) {
        MMU::CRcPtr<IStepperRampStrategy> found = child->findByName(name);
        if (!found.isNull()) return found;
    }
    return MMU::CRcPtr<IStepperRampStrategy>();
}

bool CStepperRampStrategyWithChildren::isComplete() {
    bool complete = true;
    // The child is asked before complete is tested, so isComplete runs on every child even after
    // one has said false.
    for (const CStepperRampStrategyPtr& child : children_) complete = child->isComplete() && complete;
    return complete;
}

void CStepperRampStrategyWithChildren::runChildren(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    for (const CStepperRampStrategyPtr& child : children_) child->generate(steps, timeUs, cb);
}

}  // namespace IOPI
