/*
 * Checks the last speed request first and, only if it does not match and waiting is allowed,
 * listens for later ones until onMSSSet or onTimeout ends the command.
 */
#include "mssi/ccmdmssget.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace MSSI {

void CCmdMSSGet::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdMSSGet(); });
}

void CCmdMSSGet::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "State", state_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Value", value_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdMSSGet::execute() {
    if (context() == nullptr) {
        fail();
        return;
    }
    if (matches(CMSSCmdContext::getLastState(), CMSSCmdContext::getLastValue())) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    listen();
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

// A request that does not match leaves the command waiting; isRunning() keeps a late one from
// finishing it twice.
void CCmdMSSGet::onMSSSet(int32_t state, uint32_t value, uint32_t) {
    if (isRunning() && matches(state, value)) finish(true);
}

}  // namespace MSSI
