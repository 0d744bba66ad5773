#include "usp/cecsetelementtitle.h"

#include <string>

namespace USP {

CECsetElementTitle::CECsetElementTitle() : AEditCommand("set element title") {
    setArgument(CArgumentPtr(new CArgument("NewTitle", "(default element title)")));
}

bool CECsetElementTitle::checkState() {
    if (!hasSingleSelection()) return false;
    const int32_t level = getSelected()->getType();
    return level >= AElement::COMBINATION && level <= AElement::SEGMENT;
}

bool CECsetElementTitle::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECsetElementTitle::apply()");
    CArgumentPtr newTitle = getArgument("NewTitle");
    if (newTitle.isNull()) return fail(INVALID_ARGUMENTS, "CECsetElementTitle::apply()");
    AElement* element = getSelected();
    std::string old;
    element->getTitle(old);
    setArgument(CArgumentPtr(new CArgument("OldTitle", old)));
    element->setTitle(newTitle->getString());
    return true;
}

bool CECsetElementTitle::undo() {
    if (!canApply()) return fail(INVALID_STATE, "CECsetElementTitle::undo() --> ! canApply()");
    CArgumentPtr oldTitle = getArgument("OldTitle");
    if (oldTitle.isNull()) return fail(INVALID_ARGUMENTS, "CECsetElementTitle::undo()");
    getSelected()->setTitle(oldTitle->getString());
    return true;
}

}  // namespace USP
