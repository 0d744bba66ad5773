#pragma once
// An operand that designates another element of the tree by its position; it
// has no value of its own. It resolves its pointer to the element, follows
// renumbered patterns and derives the numbers back from the element.
#include "usp/celementpointer.h"
#include "usp/ioperand.h"

namespace USP {

class CReferencingOperation : public IOperand {
public:
    CReferencingOperation() = default;
    explicit CReferencingOperation(const CElementPointer& pointer);

    const char* getClassName() override { return "ReferencingOperation"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool canHaveChildOfType(int32_t) override { return false; }
    uint32_t getArity() override { return 0; }
    const std::string& getDescription() override;
    MMU::CRcPtr<AElement> getElement() override;
    CElementPointer& getElementPointer() override { return pointer_; }
    int32_t getOperandType() override { return REFERENCING; }
    bool getReferencingElement(const CElementPointer& target, const CElementPointer& ownerPosition,
                               CElementPointer& out) override;
    AElement* getResolvedElement() override { return resolvedElement_; }
    bool getValue(double&) override { return false; }
    bool isComplete() override { return pointer_.getElement() != nullptr; }
    COperandPtr makeDeepCopy() override;
    bool resolveReferenceInformation(const CElementPointer& ownerPosition, const CElementPointer& changed,
                                     bool follow) override;
    bool resolveReverseReferenceInformation() override;
    void setElementPointer(const CElementPointer& pointer) override;
    void setOwnerElement(const MMU::CRcPtr<AElement>& owner) override;
    // Moves the reference into the owner's pattern when a pattern at or before it changed.
    virtual void relocateReference(const CElementPointer& ownerPosition, const CElementPointer& changed, bool follow);

protected:
    // Resolution with a pointer without root and numbers, not following.
    bool resolve();

private:
    CElementPointer pointer_;
    AElement* resolvedElement_ = nullptr;  // not counted
};

}  // namespace USP
