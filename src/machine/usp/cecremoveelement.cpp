#include "usp/cecremoveelement.h"

#include "usp/editcommandsupport.h"

namespace USP {

CECremoveElement::CECremoveElement() : AEditCommand("remove element") {}

bool CECremoveElement::checkState() { return hasSingleSelection() && getSelected()->getType() > AElement::COMBINATION; }

bool CECremoveElement::apply() {
    if (!checkState()) return fail(INVALID_STATE, "CECremoveElement::apply()");
    CElementPtr element(getSelected());
    AElement* owner = element->getOwner();
    if (owner == nullptr)
        return fail(INVALID_STATE,
                    "CECremoveElement::apply()  pParent is Null  --> das selektierte Element ist weg, neu selektieren "
                    "und nochmals probieren");
    const int32_t position = owner->getChildNumber(element.get());
    setArgument(CArgumentPtr(new CArgument("DeletedElement", element)));
    setArgument(CArgumentPtr(new CArgument("Owner", owner)));
    setArgument(CArgumentPtr(new CArgument("Position", position)));
    if (AElement* next = owner->getChild(position + 1)) {
        next->setX(static_cast<float>(next->getX() + element->getX()));
        next->setFFX(static_cast<float>(next->getFFX() + element->getFFX()));
        next->setY(static_cast<float>(next->getY() + element->getY()));
    }
    owner->removeChild(element.get());
    owner->invalidateSetup();
    return !getCombination().isNull() && getCombination()->checkReferences();
}

bool CECremoveElement::undo() {
    if (!canUndo()) return false;
    CArgumentPtr deleted = getArgument("DeletedElement");
    CArgumentPtr ownerArgument = getArgument("Owner");
    CArgumentPtr positionArgument = getArgument("Position");
    if (deleted.isNull() || ownerArgument.isNull() || positionArgument.isNull()) return false;
    AElement* element = deleted->getElement();
    AElement* owner = ownerArgument->getElement();
    const int32_t position = positionArgument->getInt();
    if (element == nullptr || owner == nullptr || !owner->insertChild(element, position)) return false;
    if (AElement* next = owner->getChild(position + 1)) {
        next->setX(static_cast<float>(next->getX() - element->getX()));
        next->setFFX(static_cast<float>(next->getFFX() - element->getFFX()));
        next->setY(static_cast<float>(next->getY() - element->getY()));
    }
    return checkReferencesAt(getCombination().get(), element, owner);
}

}  // namespace USP
