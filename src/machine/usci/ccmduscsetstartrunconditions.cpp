#include "usci/ccmduscsetstartrunconditions.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "usci/usccmdstrategy.h"

namespace USCI {

void CCmdUSCSetStartRunConditions::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdUSCSetStartRunConditions(); });
}

void CCmdUSCSetStartRunConditions::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StartCondition", startCondition_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "RunCondition", runCondition_, SERI::kMayBeLeftOut);
}

void CCmdUSCSetStartRunConditions::execute() {
    IUpperShaftControl* strategy = strategyOrFail(*this);
    if (strategy == nullptr) return;
    strategy->setStartCondition(startCondition_);
    strategy->setRunCondition(runCondition_);
    succeed();
}

}  // namespace USCI
