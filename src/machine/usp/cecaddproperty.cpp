#include "usp/cecaddproperty.h"

namespace USP {

CECaddProperty::CECaddProperty() : AEditCommand("add property") {
    setArgument(CArgumentPtr(new CArgument("SelectedProperty", CArgument::CParameterPtr())));
}

bool CECaddProperty::checkState() { return !getCombination().isNull() && getSelection().size() == 1; }

bool CECaddProperty::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECaddProperty::apply()");
    AElement* element = getSelected();
    CArgumentPtr selected = getArgument("SelectedProperty");
    if (element == nullptr || selected.isNull())
        return fail(INVALID_ARGUMENTS, "( pE.isNull() ) || ( pNewArg.isNull()");
    CArgument::CParameterPtr parameter(selected->getParameter());
    if (parameter.isNull()) return false;
    setArgument(CArgumentPtr(new CArgument("OldProperty", element->getProperty(parameter->getId()))));
    element->setProperty(parameter);
    element->invalidateSetup();
    return true;
}

bool CECaddProperty::undo() {
    if (!canUndo()) return false;
    AElement* element = getSelected();
    CArgumentPtr selected = getArgument("SelectedProperty");
    CArgumentPtr old = getArgument("OldProperty");
    if (element == nullptr || selected.isNull() || selected->getParameter() == nullptr || old.isNull()) return false;
    element->removeProperty(selected->getParameter()->getId());
    if (old->getParameter() != nullptr) element->setProperty(CArgument::CParameterPtr(old->getParameter()));
    element->invalidateSetup();
    return true;
}

}  // namespace USP
