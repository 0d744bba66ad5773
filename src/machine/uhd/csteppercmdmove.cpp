#include "uhd/csteppercmdmove.h"

#include <cstdlib>

#include "iopi/cstepperramptraversingtimecalculator.h"
#include "mmu/ceventpool.h"

namespace UHD {

namespace {
using Pool = MMU::CEventPool<32>;
// Built during static set-up, like every event pool.
[[maybe_unused]] const bool kMovePoolBuilt = (Pool::prepare<CStepperCmdMove>(), true);
}  // namespace

CStepperCmdMove::CStepperCmdMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                                 const IOPI::CStepperRampStrategyPtr& strategy, int32_t targetPosition,
                                 const int32_t& position, const IOPI::CStepperRampTraversingTimeCalculator* calculator)
    : IStepperCmd(trigger, executor),
      strategy_(strategy),
      target_(targetPosition),
      position_(position),
      calculator_(calculator) {}

void* CStepperCmdMove::operator new(std::size_t size) { return Pool::allocate<CStepperCmdMove>(size); }

void CStepperCmdMove::operator delete(void* block, std::size_t size) { Pool::free<CStepperCmdMove>(block, size); }

bool CStepperCmdMove::absorb(IStepperCmd* newer) {
    auto* move = dynamic_cast<CStepperCmdMove*>(newer);
    if (move == nullptr || !sharesCompanions(*move)) return false;
    strategy_ = move->strategy_;
    target_ = move->target_;
    setTag(move->getTag());
    return true;
}

int32_t CStepperCmdMove::calculateMotionTimeUs() {
    int32_t steps = std::abs(getStepsToGo());
    if (calculator_ != nullptr) return calculator_->getExactTraversingTimeUs(steps);
    if (strategy_.isNull()) return 0;
    const int32_t budget = getTrigger() != nullptr ? getTriggerWindowTimeUs() : 3000;
    int32_t left = budget;
    strategy_->generate(steps, left, nullptr);
    return budget - left;
}

}  // namespace UHD
