/*
 * Adds or removes one window name in the session context that CCmdUMSContextWindowReached also
 * waits on, and ends inside execute, so it keeps no receiver, timeout or cancel handling of its
 * own.
 */
#include "umsi/ccmdumscontextwindowregister.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "umsi/cumscmdwindowcontext.h"

namespace UMSI {

void CCmdUMSContextWindowRegister::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdUMSContextWindowRegister(); });
}

void CCmdUMSContextWindowRegister::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WindowName", windowName_);
    SERI::addAttribute(context, "Register", register_);
}

void CCmdUMSContextWindowRegister::execute() {
    CUMSCmdWindowContext::findOrCreate(getSession())->registerWindow(windowName_, register_);
    succeed();
}

}  // namespace UMSI
