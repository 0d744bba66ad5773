#include "uhd/csteppercmdnomove.h"

namespace UHD {

CStepperCmdNoMove::CStepperCmdNoMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                                     const IOPI::CStepperRampStrategyPtr& strategy, const int32_t& position)
    : IStepperCmd(trigger, executor), strategy_(strategy), position_(position) {}

}  // namespace UHD
