#include "cmdi/ccmdfunctiondefine.h"

#include "cmdi/cfunctionregistry.h"
#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdFunctionDefine::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdFunctionDefine(); });
}

CCmdFunctionDefine::~CCmdFunctionDefine() {
    unregister();
    delete commands_;
}

ICmd* CCmdFunctionDefine::getBody() const { return commands_ != nullptr ? asCommand(commands_) : nullptr; }

void CCmdFunctionDefine::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> name("FunctionName", &name_, true);
    SERI::CComplexAttribute commands("Commands", &commands_, &ICmdFactory::getInstance());
    context.addSimpleAttribute(name);
    context.addComplexAttribute(commands);
}

void CCmdFunctionDefine::attachChildren() {
    CCmdSession* session = getSession();
    sessionId_ = session->getSessionId();
    registered_ = CFunctionRegistry::registerFunction(sessionId_, name_, this);
    attachEach(session, commands_);
}

void CCmdFunctionDefine::prepare() { prepareEach(commands_); }

void CCmdFunctionDefine::execute() {
    if (commands_ == nullptr) {
        logError("No Commands!", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (registered_)
        succeed();
    else
        fail();
}

void CCmdFunctionDefine::onCancel() {
    cancelEach(commands_);
    unregister();
}

void CCmdFunctionDefine::unregister() {
    if (sessionId_ == 0) return;
    CFunctionRegistry::unregisterFunction(sessionId_, name_, this);
    sessionId_ = 0;
}

}  // namespace CMDI
