#include "usci/ccmduscstartkickback.h"

#include "cmdi/icmdfactory.h"
#include "usci/usccmdstrategy.h"

namespace USCI {

void CCmdUSCStartKickback::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSCStartKickback(); });
}

void CCmdUSCStartKickback::execute() {
    IUpperShaftControl* strategy = strategyOrFail(*this);
    if (strategy == nullptr) return;
    strategy->startKickback();
    succeed();
}

}  // namespace USCI
