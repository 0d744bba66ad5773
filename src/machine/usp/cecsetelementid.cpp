#include "usp/cecsetelementid.h"

namespace USP {

CECsetElementId::CECsetElementId() : AEditCommand("set element id") {
    setArgument(CArgumentPtr(new CArgument("NewId", int32_t{0})));
}

bool CECsetElementId::checkState() {
    if (!hasSingleSelection()) return false;
    const int32_t level = getSelected()->getType();
    return level == AElement::COMBINATION || level == AElement::PATTERN;
}

bool CECsetElementId::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECsetElementId::apply()");
    CArgumentPtr newId = getArgument("NewId");
    if (newId.isNull()) return fail(INVALID_ARGUMENTS, "CECsetElementId::apply()");
    AElement* element = getSelected();
    setArgument(CArgumentPtr(new CArgument("OldId", static_cast<int32_t>(element->getObjectId()))));
    element->setObjectId(static_cast<uint16_t>(newId->getInt()));
    return true;
}

bool CECsetElementId::undo() {
    if (!canApply()) return fail(INVALID_STATE, "CECsetElementId::undo() --> ! canApply()");
    CArgumentPtr oldId = getArgument("OldId");
    if (oldId.isNull()) return fail(INVALID_ARGUMENTS, "CECsetElementId::undo()");
    getSelected()->setObjectId(static_cast<uint16_t>(oldId->getInt()));
    return true;
}

}  // namespace USP
