#include "iopi/cstepperrampstrategysetcurrenttable.h"

#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategySetCurrentTable::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "TableIdx", index_);
    SERI::addCollection(context, "Table", table_);
}

void CStepperRampStrategySetCurrentTable::generate(int32_t&, int32_t&, IStepperRampCB* cb) {
    if (cb != nullptr) cb->setCurrentTable(table_, index_, this);
}

}  // namespace IOPI
