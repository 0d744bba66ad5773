#include "cmdi/ccmdfail.h"

#include "cmdi/icmdfactory.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdFail::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdFail(); });
}

void CCmdFail::describeAttributes(SERI::ISerContext&) {}

void CCmdFail::execute() { fail(); }

}  // namespace CMDI
