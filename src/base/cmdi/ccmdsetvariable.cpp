/*
 * Writes a fixed value into a session variable, with extra care for one name. For that name
 * prepare attaches a flag context, and execute later looks there for an abort that came in
 * between.
 */
#include "cmdi/ccmdsetvariable.h"

#include "cmdi/cabortflagcontext.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace CMDI {

void CCmdSetVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdSetVariable(); });
}

void CCmdSetVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
}

void CCmdSetVariable::prepare() {
    CCmdSession* session = getSession();
    // Commands that set this name share one flag context per session.
    if (session != nullptr && name_ == kAbort && session->getContext<CAbortFlagContext>() == nullptr)
        session->addContext(new CAbortFlagContext());
}

void CCmdSetVariable::execute() {
    CCmdSession* session = getSession();
    CCmdSession::CVariableContext* variables = session->getVariableContext(true);
    variables->setVariable(name_, value_);
    // An abort that came while the script was still on its way to this command.
    CAbortFlagContext* abort = name_ == kAbort ? session->getContext<CAbortFlagContext>() : nullptr;
    // The start value is stored first, so with a Value of 0 the observers are told 0 and then 1.
    if (abort != nullptr && abort->take()) variables->setVariable(name_, 1);
    succeed();
}

}  // namespace CMDI
