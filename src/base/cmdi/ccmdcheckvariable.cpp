#include "cmdi/ccmdcheckvariable.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace CMDI {

void CCmdCheckVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdCheckVariable(); });
}

void CCmdCheckVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
}

}  // namespace CMDI
