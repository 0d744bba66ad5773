#include "emmcmdng/ccmdemmmovemodulewithhoopattached.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/iebyhoop.h"

namespace EMMCmdNG {

void CCmdEMMMoveModuleWithHoopAttached::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMMoveModuleWithHoopAttached(); });
}

void CCmdEMMMoveModuleWithHoopAttached::execute() {
    if (EBYI::IEbyHoop::getInstance() != nullptr) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmdNG
