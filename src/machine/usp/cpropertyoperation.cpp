/*
 * Yields the value of one element parameter, found through an element pointer and a parameter id.
 * Reading a value looks the parameter up afresh, while resolving caches it in resolvedParameter_,
 * following a reference property where there is one. The reverse step takes the id back from that
 * cache, so it depends on an earlier successful resolve.
 */
#include "usp/cpropertyoperation.h"

#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "usp/aelement.h"

namespace USP {

CPropertyOperation::CPropertyOperation(const CElementPointer& pointer, int32_t parameterId)
    : parameterId_(parameterId) {
    getElementPointer() = pointer;
    resolve();
}

CPropertyOperation::~CPropertyOperation() { resolvedParameter_.release(); }

void CPropertyOperation::describeAttributes(SERI::ISerContext& context) {
    CReferencingOperation::describeAttributes(context);
    SERI::addAttribute(context, "ParameterId", parameterId_);
}

const std::string& CPropertyOperation::getDescription() {
    return describeAs("returns the value of a property of an element");
}

IOperand::CParameterPtr CPropertyOperation::getParameter() {
    AElement* element = getElementPointer().getElement();
    return element != nullptr ? element->getProperty(parameterId_) : CParameterPtr();
}

bool CPropertyOperation::getValue(double& value) {
    CParameterPtr parameter = getParameter();
    // This check also covers the null pointer that getParameter returns without an element, so it
    // must precede the dereference.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    value = parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
    return true;
}

IOperand::COperandPtr CPropertyOperation::makeDeepCopy() {
    // The copy points at the same element and resolves for itself in the constructor.
    return COperandPtr(new CPropertyOperation(getElementPointer(), parameterId_));
}

bool CPropertyOperation::resolveReferenceInformation(const CElementPointer& ownerPosition,
                                                     const CElementPointer& changed, bool follow) {
    CReferencingOperation::resolveReferenceInformation(ownerPosition, changed, follow);
    AElement* element = getElementPointer().getElement();
    if (element == nullptr) return false;
    resolvedParameter_ = element->getProperty(parameterId_);
    // A reference replaces the element's own property even when it leads to no parameter, and the
    // result is then false.
    if (COperandPtr reference = element->getRefProperty(parameterId_); !reference.isNull())
        resolvedParameter_ = reference->getParameter();
    return !resolvedParameter_.isNull();
}

bool CPropertyOperation::resolveReverseReferenceInformation() {
    if (resolvedParameter_.isNull()) {
        parameterId_ = -1;
        return false;
    }
    const bool result = CReferencingOperation::resolveReverseReferenceInformation();
    // The id can change here: if property 12 referred to a parameter with id 30, parameterId_
    // becomes 30.
    parameterId_ = resolvedParameter_->getId();
    return result;
}

void CPropertyOperation::setOwnerElement(const MMU::CRcPtr<AElement>& owner) {
    if (owner.isNull()) {
        CReferencingOperation::setOwnerElement(owner);
        return;
    }
    // The pointer moves to the root of the new owner's tree first, so that resolving looks in that
    // tree.
    getElementPointer().setCombination(owner->getRoot());
    resolve();
}

}  // namespace USP
