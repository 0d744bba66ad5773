#include "usp/cectransferelement.h"

namespace USP {

namespace {

bool placeChild(AElement* owner, AElement* element, int32_t position) {
    if (position < 0) {
        owner->addChild(element);
        return true;
    }
    return owner->insertChild(element, position);
}

}  // namespace

CECtransferElement::CECtransferElement() : AEditCommand("transfer element") {
    setArgument(CArgumentPtr(new CArgument("Position", int32_t{-1})));
    setArgument(CArgumentPtr(new CArgument("Copy", false)));
    setArgument(CArgumentPtr(new CArgument("Element", CElementPtr())));
    setArgument(CArgumentPtr(new CArgument("NewOwner", CElementPtr())));
}

bool CECtransferElement::checkState() {
    return hasSingleSelection() && hasArgumentOfKind("Copy", CArgument::BOOL) &&
           hasArgumentOfKind("Position", CArgument::INTEGER) && hasArgumentOfKind("Element", CArgument::ELEMENT) &&
           hasArgumentOfKind("NewOwner", CArgument::ELEMENT);
}

bool CECtransferElement::apply() {
    static const char* const location = "CECtransferElement::apply()";
    if (!checkState()) return fail(INVALID_STATE, location);
    const int32_t position = getArgument("Position")->getInt();
    const bool copy = getArgument("Copy")->getBool();
    CElementPtr element(getArgument("Element")->getElement());
    AElement* newOwner = getArgument("NewOwner")->getElement();
    if (element.isNull() || element->getOwner() == nullptr || newOwner == nullptr ||
        newOwner->getType() != element->getOwner()->getType())
        return fail(INVALID_ARGUMENTS, location);
    AElement* oldOwner = element->getOwner();
    const int32_t oldPosition = oldOwner->getChildNumber(element.get());
    CElementPtr moved = copy ? CElementPtr(element->makeDeepCopy()) : element;
    if (copy) {
        if (!placeChild(newOwner, moved.get(), position)) return fail(COMMAND_FAILED, location);
    } else {
        oldOwner->removeChild(element.get());
        if (!placeChild(newOwner, element.get(), position)) {
            oldOwner->insertChild(element.get(), oldPosition);
            return fail(COMMAND_FAILED, location);
        }
        oldOwner->invalidateSetup();
    }
    newOwner->invalidateSetup();
    setArgument(CArgumentPtr(new CArgument("NewElement", moved)));
    setArgument(CArgumentPtr(new CArgument("OldOwner", oldOwner)));
    setArgument(CArgumentPtr(new CArgument("OldPosition", oldPosition)));
    return true;
}

bool CECtransferElement::undo() {
    if (!checkState()) return fail(INVALID_STATE, "CECtransferElement::undo() --> ! checkState()");
    CArgumentPtr oldPositionArgument = getArgument("OldPosition");
    CArgumentPtr oldOwnerArgument = getArgument("OldOwner");
    CArgumentPtr newElementArgument = getArgument("NewElement");
    if (oldPositionArgument.isNull() || oldOwnerArgument.isNull() || newElementArgument.isNull()) return false;
    const bool copy = getArgument("Copy")->getBool();
    AElement* newOwner = getArgument("NewOwner")->getElement();
    AElement* oldOwner = oldOwnerArgument->getElement();
    if (newOwner == nullptr || oldOwner == nullptr) return false;
    if (copy) {
        if (!newOwner->removeChild(newElementArgument->getElement())) return false;
    } else {
        CElementPtr element(getArgument("Element")->getElement());
        if (element.isNull() || !newOwner->removeChild(element.get())) return false;
        placeChild(oldOwner, element.get(), oldPositionArgument->getInt());
        newOwner->invalidateSetup();
    }
    oldOwner->invalidateSetup();
    return true;
}

}  // namespace USP
