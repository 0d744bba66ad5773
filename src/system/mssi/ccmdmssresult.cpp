/*
 * Sends a result for the request the session's context heard last and succeeds without waiting for
 * any reaction.
 */
#include "mssi/ccmdmssresult.h"

#include "cmdi/icmdfactory.h"
#include "mssi/cmsscmdcontext.h"
#include "seri/attributes.h"

namespace MSSI {

void CCmdMSSResult::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdMSSResult(); });
}

void CCmdMSSResult::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "State", state_, SERI::kMayBeLeftOut);
}

void CCmdMSSResult::execute() {
    // A context created by this call has heard no request yet, so its result carries serial 0.
    CMSSCmdContext* context = CMSSCmdContext::find(getSession());
    if (context == nullptr) {
        fail();
        return;
    }
    context->sendResult(state_);
    succeed();
}

}  // namespace MSSI
