#include "cmdi/ccmdgetfreememsize.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "ossi/iosservicemgr.h"
#include "seri/attributes.h"

namespace CMDI {

void CCmdGetFreeMemSize::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdGetFreeMemSize(); });
}

void CCmdGetFreeMemSize::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "BlockSize", blockSize_);
    SERI::addAttribute(context, "Result", result_);
}

void CCmdGetFreeMemSize::execute() {
    const uint32_t divisor = blockSize_ > 1 ? static_cast<uint32_t>(blockSize_) : 1u;
    const uint32_t free = OSSI::IOSServiceMGR::instance()->getFreeMemory(divisor);
    getSession()->getVariableContext(true)->setVariable(result_, static_cast<double>(free));
    succeed();
}

}  // namespace CMDI
