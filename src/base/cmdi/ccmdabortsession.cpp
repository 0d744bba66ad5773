/*
 * Registers a command that only passes an abort request to its session; without a session it does
 * nothing, and it has no attributes.
 */
#include "cmdi/ccmdabortsession.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdAbortSession::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdAbortSession(); });
}

void CCmdAbortSession::describeAttributes(SERI::ISerContext&) {}

void CCmdAbortSession::execute() {
    if (CCmdSession* session = getSession()) session->abort();
}

}  // namespace CMDI
