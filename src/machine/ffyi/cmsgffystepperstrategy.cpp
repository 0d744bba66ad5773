/*
 * Ties the ramp strategy's name to the attribute "Strategy".
 */
#include "ffyi/cmsgffystepperstrategy.h"

namespace FFYI {

void CMsgFFYStepperStrategy::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Strategy", strategy_);
}

}  // namespace FFYI
