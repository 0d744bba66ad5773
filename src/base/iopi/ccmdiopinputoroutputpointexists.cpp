#include "iopi/ccmdiopinputoroutputpointexists.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPInputOrOutputPointExists::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPInputOrOutputPointExists(); });
}

void CCmdIOPInputOrOutputPointExists::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
}

void CCmdIOPInputOrOutputPointExists::prepare() {
    IIOPointMGR* manager = IIOPointMGR::getInstance();
    if (manager != nullptr && manager->existsIOPoint(name_)) found_ = true;
}

void CCmdIOPInputOrOutputPointExists::execute() {
    if (found_)
        succeed();
    else
        fail();
}

}  // namespace IOPI
