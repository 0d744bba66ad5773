#include "cmdi/ccmdxxxyyy.h"

#include "seri/csimpleattribute.h"
#include "cmdi/icmdfactory.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdXXXYYY::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdXXXYYY(); });
}

void CCmdXXXYYY::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> argument("MyArgument", &myArgument_, true);
    context.addSimpleAttribute(argument);
}

void CCmdXXXYYY::execute() { succeed(); }

}  // namespace CMDI
