#include "usp/cecreverseelement.h"

namespace USP {

CECreverseElement::CECreverseElement() : AEditCommand("reverse element") {
    setArgument(CArgumentPtr(new CArgument("Element", CElementPtr())));
}

bool CECreverseElement::checkState() {
    return hasSingleSelection() && getSelected()->getType() == AElement::SEGMENT && hasArgument("Element");
}

bool CECreverseElement::apply() {
    if (!checkState()) return fail(INVALID_STATE, "CECreverseElement::apply()");
    AElement* element = getArgument("Element")->getElement();
    if (element == nullptr) return false;
    element->reverseChildren(false);
    element->invalidateSetup();
    return true;
}

// Reversing twice restores the order.
bool CECreverseElement::undo() { return apply(); }

}  // namespace USP
