#include "cmdi/ccmdwait.h"

#include "seri/csimpleattribute.h"
#include "cmdi/icmdfactory.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdWait::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdWait(); });
}

void CCmdWait::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> timeout("TimeoutMs", &timeoutMs_, true);
    context.addSimpleAttribute(timeout);
}

void CCmdWait::execute() { waitFor(timeoutMs_); }

void CCmdWait::onTimeout() { succeed(); }

}  // namespace CMDI
