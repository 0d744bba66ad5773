#include "emmcmdng/ccmdemmhoopstatehaschanged.h"

#include "cmdi/icmdfactory.h"
#include "emmcmdng/cebyhoopstate.h"

namespace EMMCmdNG {

void CCmdEMMHoopStateHasChanged::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMHoopStateHasChanged(); });
}

void CCmdEMMHoopStateHasChanged::execute() {
    if (CEbyHoopState::getInstance()->hasChanged()) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmdNG
