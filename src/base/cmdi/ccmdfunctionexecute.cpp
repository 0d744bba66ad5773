#include "cmdi/ccmdfunctionexecute.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/cfunctionregistry.h"
#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdFunctionExecute::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdFunctionExecute(); });
}

void CCmdFunctionExecute::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> name("FunctionName", &name_, true);
    context.addSimpleAttribute(name);
}

void CCmdFunctionExecute::prepare() {
    CCmdSession* session = getSession();
    body_ = session != nullptr ? CFunctionRegistry::findBody(session->getSessionId(), name_) : nullptr;
}

void CCmdFunctionExecute::execute() {
    if (body_ == nullptr) {
        logError("No Function!", TCSI::TL_ERROR);
        fail();
        return;
    }
    // One body serves every call: a second caller would take it over.
    if (body_->isRunning()) {
        logError("Function is running: " + name_, TCSI::TL_ERROR);
        fail();
        return;
    }
    body_->start(this);
}

void CCmdFunctionExecute::onSuccessful() {
    // A completion that was queued when the command was cancelled.
    if (isRunning()) succeed();
}

void CCmdFunctionExecute::onFailed() {
    if (isRunning()) fail();
}

OMThread* CCmdFunctionExecute::getThread() const { return sessionThreadOf(*this); }

}  // namespace CMDI
