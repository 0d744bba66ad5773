/*
 * Asks the system manager once for the configured name and ends at once, without waiting for a
 * later registration.
 */
#include "maci/ccmdmacchecksubsystemregistered.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "symi/isystemmgr.h"

namespace MACI {

void CCmdMACCheckSubSystemRegistered::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdMACCheckSubSystemRegistered(); });
}

void CCmdMACCheckSubSystemRegistered::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
}

void CCmdMACCheckSubSystemRegistered::execute() {
    SYMI::ISystemMGR* system = SYMI::ISystemMGR::findInstance();
    // Without a system manager nothing counts as registered, so the command fails.
    system != nullptr && system->isSubSystemRegistered(name_) ? succeed() : fail();
}

}  // namespace MACI
