#include "usp/cecremovereference.h"

#include <string>

#include "pari/cparaminfo.h"

namespace USP {

CECremoveReference::CECremoveReference() : AEditCommand("remove reference") {
    setArgument(CArgumentPtr(new CArgument("ReferenceName", "__invalid__")));
}

bool CECremoveReference::checkState() { return hasSingleSelection() && getSelected()->getType() == AElement::SEGMENT; }

bool CECremoveReference::apply() {
    if (!canApply()) return fail(INVALID_STATE, "CECremoveReference::apply() --> ! canApply()");
    CArgumentPtr name = getArgument("ReferenceName");
    if (name.isNull()) return fail(INVALID_ARGUMENTS, "CECremoveReference::apply()");
    AElement* segment = getSelected();
    const std::string& which = name->getString();
    MMU::CRcPtr<IOperand> old;
    if (which == "Offset X") {
        old = segment->getRefOffX();
        segment->setRefOffX({});
    } else if (which == "Extent X") {
        old = segment->getRefExtX();
        segment->setRefExtX({});
    } else if (which == "Extent Y") {
        old = segment->getRefExtY();
        segment->setRefExtY({});
    } else {
        const int32_t id = PARI::CParamInfo::getId(which.c_str());
        old = segment->getRefProperty(id);
        segment->removeRefProperty(id);
    }
    setArgument(CArgumentPtr(new CArgument("OldReference", old)));
    segment->invalidateSetup();
    return true;
}

bool CECremoveReference::undo() {
    if (!canUndo()) return fail(INVALID_STATE, "CECremoveReference::undo() --> ! canUndo()");
    return restoreReference();
}

bool CECremoveReference::restoreReference() {
    static const char* const location = "CECremoveReference::restoreReference()";
    CArgumentPtr oldReference = getArgument("OldReference");
    CArgumentPtr name = getArgument("ReferenceName");
    if (oldReference.isNull() || name.isNull()) return fail(INVALID_ARGUMENTS, location);
    MMU::CRcPtr<IOperand> old(oldReference->getOperand());
    if (old.isNull()) return fail(INVALID_ARGUMENTS, location);
    AElement* segment = getSelected();
    const std::string& which = name->getString();
    if (which == "Offset X") {
        segment->setRefOffX(old);
    } else if (which == "Extent X") {
        segment->setRefExtX(old);
    } else if (which == "Extent Y") {
        segment->setRefExtY(old);
    } else {
        if (old->getOperandType() != IOperand::PROPERTY || old->getParameter().isNull())
            return fail(INVALID_ARGUMENTS, "pOldReference->getOperationType() != USP::eProperty");
        segment->setRefProperty(old->getParameter()->getId(), old);
    }
    setArgument(CArgumentPtr(new CArgument("OldReference", old)));
    segment->invalidateSetup();
    return true;
}

}  // namespace USP
