#include "usp/cecselectelement.h"

#include <algorithm>
#include <string>

namespace USP {

CECselectElement::CECselectElement() : AEditCommand("select element") {
    setArgument(CArgumentPtr(new CArgument("Mode", "set")));
    setArgument(CArgumentPtr(new CArgument("SelectElement", CElementPtr())));
    setArgument(CArgumentPtr(new CArgument("SelectElementVector", CElementVector())));
}

bool CECselectElement::checkState() { return !getCombination().isNull(); }

bool CECselectElement::apply() {
    static const char* const location = "CECselectElement::apply()";
    if (!checkState()) return fail(INVALID_STATE, location);
    CArgumentPtr mode = getArgument("Mode");
    CArgumentPtr element = getArgument("SelectElement");
    CArgumentPtr vector = getArgument("SelectElementVector");
    if (mode.isNull() || element.isNull() || vector.isNull()) return fail(INVALID_ARGUMENTS, location);
    const std::string& name = mode->getString();
    AElement* target = element->getElement();
    CElementVector given(vector->getElementVector());
    given.add(target);
    CElementVector result;
    if (name == "set") {
        result = given;
    } else if (name == "toggle") {
        result = getSelection();
        result.toggleElements(given);
    } else if (name == "fill") {
        AElement* first = getSelected();
        if (first == nullptr) return fail(INVALID_ARGUMENTS, location);
        AElement* owner = first->getOwner();
        if (target == nullptr || owner == nullptr || target->getOwner() != owner)
            return fail(INVALID_ARGUMENTS, location);
        const int32_t i = owner->getChildNumber(first);
        const int32_t j = owner->getChildNumber(target);
        for (int32_t k = std::min(i, j); k <= std::max(i, j); ++k) result.add(owner->getChild(k));
    } else {
        return fail(INVALID_ARGUMENTS, location);
    }
    setArgument(CArgumentPtr(new CArgument("NewSelection", result)));
    return true;
}

bool CECselectElement::undo() { return canUndo(); }

}  // namespace USP
