#include "hsci/ccmdhscstart.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace HSCI {

void CCmdHSCStart::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdHSCStart(); });
}

void CCmdHSCStart::describeAttributes(SERI::ISerContext& context) {
    SERI::addOptionalAttribute(context, "Enable", enable_, true);
}

void CCmdHSCStart::execute() {
    sender_.send(enable_ ? 1 : -1);
    succeed();
}

}  // namespace HSCI
