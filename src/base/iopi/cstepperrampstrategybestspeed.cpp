/*
 * Tries each child without a callback on copies of the budget, remembers the best leftover time,
 * and runs only that child for real.
 */
#include "iopi/cstepperrampstrategybestspeed.h"

#include <algorithm>

#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyBestSpeed::describeAttributes(SERI::ISerContext& context) {
    CStepperRampStrategyWithChildren::describeAttributes(context);
    SERI::addAttribute(context, "Fastest", fastest_, SERI::kMayBeLeftOut);
}

bool CStepperRampStrategyBestSpeed::better(int32_t t, int32_t bt) const {
    // With leftovers of 300, 100 and -50, fastest takes 300 and the other mode 100; an overrun is
    // accepted there only when no child stays within the budget, and then the smallest wins.
    if (fastest_) return t > bt;
    if (t < 0) return bt < 0 && bt < t;
    return bt <= 0 || t < bt;
}

void CStepperRampStrategyBestSpeed::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    IStepperRampStrategy* best = nullptr;
    int32_t bt = 0;
    for (const CStepperRampStrategyPtr& child : getChildren()) {
        if (child->getStepCount() > steps) continue;
        int32_t s = steps;
        int32_t t = timeUs;
        child->generate(s, t, nullptr);
        if (s != 0) continue;
        if (best == nullptr || better(t, bt)) {
            best = child.get();
            bt = t;
        }
    }
    // Without a suitable child nothing is emitted, and steps keeps its value, which tells the
    // caller that the motion was not made.
    if (best != nullptr) best->generate(steps, timeUs, cb);
}

int32_t CStepperRampStrategyBestSpeed::getStepCount() {
    const auto& children = getChildren();
    if (children.empty()) return 0;
    int32_t count = children.front()->getStepCount();
    for (const CStepperRampStrategyPtr& child : children) count = std::min(count, child->getStepCount());
    return count;
}

}  // namespace IOPI
