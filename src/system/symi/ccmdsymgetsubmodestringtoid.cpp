/*
 * Turns a sub-mode name into its number for a script, leaving the number in a session variable and
 * reporting success or failure.
 */
#include "symi/ccmdsymgetsubmodestringtoid.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "symi/erunmodes.h"
#include "tcsi/ctracesource.h"

namespace SYMI {

namespace {
CMDI::ICmd* create() { return new CCmdSYMGetSubModeStringToId(); }
}  // namespace

void CCmdSYMGetSubModeStringToId::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, &create);
}

// Scripts use these attribute names, so renaming one breaks existing scripts.
void CCmdSYMGetSubModeStringToId::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SubMode", subMode_);
    SERI::addAttribute(context, "Id", id_);
}

void CCmdSYMGetSubModeStringToId::execute() {
    // "LAST_SUBMODE" is the end marker, not a sub-mode.
    const int32_t number = findSubMode(subMode_, LAST_SUBMODE - 1);
    // Stored before the check, so after an unknown name the variable holds a negative number and
    // not an older value.
    getSession()->getVariableContext(true)->setVariable(id_, number);
    if (number >= 0) {
        succeed();
        return;
    }
    logError("SubMode: " + subMode_ + " is not valid SubMode!", TCSI::TL_ERROR);
    fail();
}

}  // namespace SYMI
