/*
 * Takes the state of the last delivered request as a starting point, then listens through the
 * session's context until a request with another state comes in. That request's state and serial
 * go into two session variables and end the command.
 */
#include "mssi/ccmdmssgetstatechangetovariable.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace MSSI {

void CCmdMSSGetStateChangeToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdMSSGetStateChangeToVariable(); });
}

void CCmdMSSGetStateChangeToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "State", stateVariable_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Id", idVariable_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdMSSGetStateChangeToVariable::execute() {
    // The call to context() also caches the pointer that listen() relies on.
    if (context() == nullptr || timeoutMs_ == 0) {
        fail();
        return;
    }
    startState_ = CMSSCmdContext::getLastState();
    listen();
    // A negative timeout starts no timer, so the wait has no limit.
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdMSSGetStateChangeToVariable::onMSSSet(int32_t state, uint32_t, uint32_t serial) {
    // With start state 1, further requests of state 1 are passed over and one of state 3 ends the
    // wait.
    if (!isRunning() || state == startState_) return;
    CMDI::CCmdSession* session = getSession();
    CMDI::CCmdSession::CVariableContext* variables = session != nullptr ? session->getVariableContext(true) : nullptr;
    if (variables == nullptr) {
        finish(false);
        return;
    }
    variables->setVariable(stateVariable_, state);
    variables->setVariable(idVariable_, serial);
    finish(true);
}

}  // namespace MSSI
