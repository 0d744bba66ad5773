#include "usp/cecaddelement.h"

#include "fatal/assertionfailed.h"
#include "usp/editcommandsupport.h"
#include "usp/ielementfactory.h"

namespace USP {

CECaddElement::CECaddElement() : AEditCommand("add element") {
    setArgument(CArgumentPtr(new CArgument("NewElement", CElementPtr())));
    setArgument(CArgumentPtr(new CArgument("UsdPositionX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("UsdPositionY", 0.0)));
    setArgument(CArgumentPtr(new CArgument("UsdFeedX", 0.0)));
    setArgument(CArgumentPtr(new CArgument("UsdFeedY", 0.0)));
    setArgument(CArgumentPtr(new CArgument("Position", int32_t{-1})));
}

bool CECaddElement::checkState() {
    return !getCombination().isNull() && getSelection().size() == 1 &&
           hasArgumentOfKind("UsdPositionX", CArgument::DOUBLE) && hasArgumentOfKind("UsdFeedY", CArgument::DOUBLE);
}

bool CECaddElement::apply() {
    if (!checkState()) return fail(INVALID_STATE, "CECaddElement::apply()");
    TQX_CHECK(getElementFactory() != nullptr);
    AElement* parent = getSelected();
    if (parent == nullptr) return fail(INVALID_STATE, "CECaddElement::apply()  selection.isNull()");
    CArgumentPtr given = getArgument("NewElement");
    CElementPtr element(given.isNull() ? nullptr : given->getElement());
    if (element.isNull()) {
        switch (parent->getType()) {
            case AElement::COMBINATION:
                element = getElementFactory()->createPattern();
                break;
            case AElement::PATTERN:
                element = getElementFactory()->createSegment();
                break;
            case AElement::SEGMENT:
                element = getElementFactory()->createAction();
                break;
            default:
                break;
        }
    } else if (element->getType() != parent->getType() + 1) {
        return fail(INVALID_ARGUMENTS, "pNewElement->getType() != ( pParent->getType() + 1 )");
    }
    if (element.isNull()) return fail(INVALID_ARGUMENTS, "pNewElement.isNull()");

    const double x = getArgument("UsdPositionX")->getDouble();
    const double feedY = getArgument("UsdFeedY")->getDouble();
    CArgumentPtr feedXArgument = getArgument("UsdFeedX");
    const double feedX = feedXArgument.isNull() ? 0.0 : feedXArgument->getDouble();
    CArgumentPtr positionArgument = getArgument("Position");
    const int32_t position = positionArgument.isNull() ? -1 : positionArgument->getInt();

    if (position >= 0 && element->getType() == AElement::ACTION) {
        // The new action and the one it precedes share that one's step.
        AElement* ref = parent->getChild(position);
        if (ref != nullptr) {
            const float halfX = static_cast<float>(ref->getX() / 2.0);
            const float halfFFX = static_cast<float>(ref->getFFX() / 2.0);
            const float halfY = static_cast<float>(ref->getY() / 2.0);
            for (AElement* e : {ref, element.get()}) {
                e->setX(halfX);
                e->setFFX(halfFFX);
                e->setY(halfY);
            }
        }
    } else {
        element->setX(static_cast<float>(x));
        element->setFFX(static_cast<float>(feedX));
        element->setY(static_cast<float>(feedY));
    }
    if (position < 0)
        parent->addChild(element.get());
    else if (!parent->insertChild(element.get(), position))
        return fail(COMMAND_FAILED, "CECaddElement::apply()");
    parent->invalidateSetup();
    setArgument(CArgumentPtr(new CArgument("NewElement", element)));
    setArgument(CArgumentPtr(new CArgument("Owner", parent)));
    return checkReferencesAt(getCombination().get(), element.get());
}

bool CECaddElement::undo() {
    if (!canUndo()) return false;
    CArgumentPtr added = getArgument("NewElement");
    CArgumentPtr ownerArgument = getArgument("Owner");
    CArgumentPtr positionArgument = getArgument("Position");
    if (added.isNull() || ownerArgument.isNull() || positionArgument.isNull()) return false;
    CElementPtr element(added->getElement());
    AElement* owner = ownerArgument->getElement();
    const int32_t position = positionArgument->getInt();
    if (element.isNull() || owner == nullptr || !owner->removeChild(element.get())) return false;
    owner->invalidateSetup();
    if (position >= 0 && element->getType() == AElement::ACTION) {
        AElement* ref = owner->getChild(position);
        if (ref != nullptr) {
            ref->setX(static_cast<float>(ref->getX() * 2.0));
            ref->setFFX(static_cast<float>(ref->getFFX() * 2.0));
            ref->setY(static_cast<float>(ref->getY() * 2.0));
        }
    }
    return checkReferencesAt(getCombination().get(), element.get());
}

}  // namespace USP
