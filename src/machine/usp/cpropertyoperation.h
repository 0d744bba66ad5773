/*
 * Declares an operand that yields one parameter of a designated element, chosen by its id. The
 * inherited pointer handling finds the element, and the overrides here extend resolving and owner
 * changes to the parameter.
 */
#pragma once
// The value of one property of the designated element.
#include "usp/creferencingoperation.h"

namespace USP {

class CPropertyOperation : public CReferencingOperation {
public:
    CPropertyOperation() = default;
    CPropertyOperation(const CElementPointer& pointer, int32_t parameterId);
    ~CPropertyOperation() override;

    const char* getClassName() override { return "PropertyOperation"; }
    void describeAttributes(SERI::ISerContext& context) override;
    const std::string& getDescription() override;
    int32_t getOperandType() override { return PROPERTY; }
    // Looked up afresh on the designated element.
    CParameterPtr getParameter() override;
    bool getValue(double& value) override;
    // Stricter than the base class, which asks just for the element: an element that is found but
    // lacks the parameter still leaves this operand incomplete.
    bool isComplete() override { return !getParameter().isNull(); }
    COperandPtr makeDeepCopy() override;
    bool resolveReferenceInformation(const CElementPointer& ownerPosition, const CElementPointer& changed,
                                     bool follow) override;
    bool resolveReverseReferenceInformation() override;
    void setOwnerElement(const MMU::CRcPtr<AElement>& owner) override;

    int32_t getParameterId() const { return parameterId_; }

private:
    int32_t parameterId_ = 0;
    CParameterPtr resolvedParameter_;
};

}  // namespace USP
