#include "usp/cecaddreference.h"

namespace USP {

CECaddReference::CECaddReference() : AEditCommand("add reference") {
    setArgument(CArgumentPtr(new CArgument("NewReference", MMU::CRcPtr<IOperand>())));
    setArgument(CArgumentPtr(new CArgument("ReferenceName", "__invalid__")));
}

bool CECaddReference::checkState() { return hasSingleSelection() && getSelected()->getType() == AElement::SEGMENT; }

bool CECaddReference::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECaddReference::apply()");
    CArgumentPtr newReference = getArgument("NewReference");
    CArgumentPtr name = getArgument("ReferenceName");
    if (newReference.isNull() || name.isNull()) return fail(INVALID_ARGUMENTS, "CECaddReference::apply()");
    return setReference(name->getString(), MMU::CRcPtr<IOperand>(newReference->getOperand()));
}

bool CECaddReference::setReference(const std::string& name, const MMU::CRcPtr<IOperand>& operand) {
    AElement* segment = getSelected();
    if (operand.isNull()) {
        std::string title;
        segment->appendHierarchyTitle(title);
        return fail(INVALID_ARGUMENTS, "CECaddReference::setReference()   " + title);
    }
    MMU::CRcPtr<IOperand> old;
    if (name == "Offset X") {
        old = segment->getRefOffX();
        segment->setRefOffX(operand);
    } else if (name == "Extent X") {
        old = segment->getRefExtX();
        segment->setRefExtX(operand);
    } else if (name == "Extent Y") {
        old = segment->getRefExtY();
        segment->setRefExtY(operand);
    } else {
        if (operand->getOperandType() != IOperand::PROPERTY || operand->getParameter().isNull())
            return fail(INVALID_ARGUMENTS, "pNewReference->getOperationType() != USP::eProperty");
        const int32_t id = operand->getParameter()->getId();
        old = segment->getRefProperty(id);
        segment->setRefProperty(id, operand);
    }
    setArgument(CArgumentPtr(new CArgument("OldReference", old)));
    segment->invalidateSetup();
    return true;
}

bool CECaddReference::undo() {
    if (!canUndo()) return fail(INVALID_STATE, "! canUndo()");
    return restoreReference();
}

bool CECaddReference::restoreReference() {
    CArgumentPtr oldReference = getArgument("OldReference");
    CArgumentPtr name = getArgument("ReferenceName");
    if (oldReference.isNull() || name.isNull()) return fail(INVALID_ARGUMENTS, "CECaddReference::restoreReference()");
    MMU::CRcPtr<IOperand> old(oldReference->getOperand());
    if (old.isNull()) return fail(INVALID_ARGUMENTS, "pOldReference.isNull()");
    AElement* segment = getSelected();
    const std::string& which = name->getString();
    if (which == "Offset X") {
        segment->setRefOffX(old);
    } else if (which == "Extent X") {
        segment->setRefExtX(old);
    } else if (which == "Extent Y") {
        segment->setRefExtY(old);
    } else {
        if (old->getOperandType() != IOperand::PROPERTY || old->getParameter().isNull()) {
            std::string title;
            segment->appendHierarchyTitle(title);
            return fail(INVALID_ARGUMENTS, "pOldReference->getOperationType() != USP::eProperty   " + title);
        }
        segment->setRefProperty(old->getParameter()->getId(), old);
    }
    setArgument(CArgumentPtr(new CArgument("OldReference", old)));
    segment->invalidateSetup();
    return true;
}

}  // namespace USP
