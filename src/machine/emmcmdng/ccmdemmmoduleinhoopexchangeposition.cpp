#include "emmcmdng/ccmdemmmoduleinhoopexchangeposition.h"

#include "cmdi/icmdfactory.h"
#include "emmcmdng/cmoduleposition.h"

namespace EMMCmdNG {

void CCmdEMMModuleInHoopExchangePosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMModuleInHoopExchangePosition(); });
}

void CCmdEMMModuleInHoopExchangePosition::execute() {
    if (CModulePosition::getInstance()->isInHoopExchangePosition()) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmdNG
