#include "iopi/cstepperrampstrategyusecurrenttable.h"

#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyUseCurrentTable::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "TableIdx", value_);
}

void CStepperRampStrategyUseCurrentTable::generate(int32_t&, int32_t&, IStepperRampCB* cb) {
    if (cb == nullptr) return;
    cb->beginCommandBlock(1);
    cb->useCurrentTable(value_);
    cb->endCommandBlock();
}

}  // namespace IOPI
