#include "usp/cecremoveproperty.h"

namespace USP {

CECremoveProperty::CECremoveProperty() : AEditCommand("remove property") {
    setArgument(CArgumentPtr(new CArgument("SelectedProperty", CArgument::CParameterPtr())));
}

bool CECremoveProperty::checkState() { return !getCombination().isNull() && getSelection().size() == 1; }

bool CECremoveProperty::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECremoveProperty::apply()");
    AElement* element = getSelected();
    CArgumentPtr selected = getArgument("SelectedProperty");
    if (element == nullptr || selected.isNull() || selected->getParameter() == nullptr) return false;
    const int32_t id = selected->getParameter()->getId();
    setArgument(CArgumentPtr(new CArgument("OldProperty", element->getProperty(id))));
    element->removeProperty(id);
    element->invalidateSetup();
    return true;
}

bool CECremoveProperty::undo() {
    if (!canUndo()) return false;
    AElement* element = getSelected();
    CArgumentPtr old = getArgument("OldProperty");
    if (element == nullptr || old.isNull()) return false;
    if (old->getParameter() != nullptr) element->setProperty(CArgument::CParameterPtr(old->getParameter()));
    element->invalidateSetup();
    return true;
}

}  // namespace USP
