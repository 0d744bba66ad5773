#include "iopi/cstepperrampstrategyusecurrenttableitemindex.h"

#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyUseCurrentTableItemIndex::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "ItemIdx", value_);
}

void CStepperRampStrategyUseCurrentTableItemIndex::generate(int32_t&, int32_t&, IStepperRampCB* cb) {
    if (cb == nullptr) return;
    cb->useCurrentTableItemIndex(value_);
}

}  // namespace IOPI
