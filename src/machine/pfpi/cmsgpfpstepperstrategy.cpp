/*
 * Describes the strategy name to the serialisation context as "Strategy".
 */
#include "pfpi/cmsgpfpstepperstrategy.h"

namespace PFPI {

void CMsgPFPStepperStrategy::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Strategy", strategy_);
}

}  // namespace PFPI
