/*
 * Keeps a reference to another tree element in two forms: the numbers in pointer_ and the raw
 * address in resolvedElement_. The forward pass turns numbers into the address, after moving the
 * numbers if a pattern change calls for it. Once the tree has been renumbered, the reverse pass
 * reads fresh numbers from the remembered address. The forward pass therefore has to run before
 * the renumbering and the reverse pass after it.
 */
#include "usp/creferencingoperation.h"

#include "seri/attributes.h"
#include "usp/aelement.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

// True for a pointer that stops at pattern level: pattern 2 with segment -1 and action -1
// qualifies, pattern 2 with segment 0 doesn't.
bool designatesPattern(const CElementPointer& p) {
    return p.getActionNumber() < 0 && p.getSegmentNumber() < 0 && p.getPatternNumber() >= 0;
}

}  // namespace

CReferencingOperation::CReferencingOperation(const CElementPointer& pointer) { setElementPointer(pointer); }

void CReferencingOperation::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "Child", &pointer_);
}

const std::string& CReferencingOperation::getDescription() {
    return describeAs("does not return any value. this is neede to have parameter-links between elements");
}

MMU::CRcPtr<AElement> CReferencingOperation::getElement() { return MMU::CRcPtr<AElement>(pointer_.getElement()); }

// Tells whether this operand refers to the target from outside it, comparing at the target's own
// level, segment or pattern; targets at action level never match. With target pattern 1, segment 0
// and an owner at segment 2, a pointer to 1/0 matches and out receives the owner's position.
// Without a match out is left alone, so a caller can collect hits over several operands.
bool CReferencingOperation::getReferencingElement(const CElementPointer& target, const CElementPointer& ownerPosition,
                                                  CElementPointer& out) {
    if (target.getActionNumber() >= 0) return false;
    bool found = false;
    if (target.getSegmentNumber() >= 0) {
        found = ownerPosition.getSegmentNumber() != target.getSegmentNumber() &&
                pointer_.getCombinationNumber() == target.getCombinationNumber() &&
                pointer_.getPatternNumber() == target.getPatternNumber() &&
                pointer_.getSegmentNumber() == target.getSegmentNumber();
    } else if (target.getPatternNumber() >= 0) {
        found = ownerPosition.getPatternNumber() != target.getPatternNumber() &&
                pointer_.getCombinationNumber() == target.getCombinationNumber() &&
                pointer_.getPatternNumber() == target.getPatternNumber();
    }
    if (found) out = ownerPosition;
    return found;
}

IOperand::COperandPtr CReferencingOperation::makeDeepCopy() { return COperandPtr(new CReferencingOperation(pointer_)); }

bool CReferencingOperation::resolveReferenceInformation(const CElementPointer& ownerPosition,
                                                        const CElementPointer& changed, bool follow) {
    // Must come before the lookup, which would otherwise find the element at the old numbers.
    relocateReference(ownerPosition, changed, follow);
    resolvedElement_ = pointer_.getElement();
    // An element that isn't found is no failure here; it leaves resolvedElement_ null, which the
    // reverse pass reports.
    return true;
}

bool CReferencingOperation::resolveReverseReferenceInformation() {
    if (resolvedElement_ == nullptr) {
        trace(TCSI::TL_WARNING, 16,
              " in CReferencingOperation::resolveReverseReferenceInformation() invalid pointer: mypResolvedElement=0 "
              "!!!");
        return false;
    }
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    // When the element can't tell its position, the pointer keeps its earlier numbers and the call
    // still succeeds.
    if (resolvedElement_->getElementPosition(pattern, segment, action)) {
        pointer_.setCombination(resolvedElement_->getRoot());
        pointer_.invalidate();
        pointer_.setIndices(pattern, segment, action);
    }
    return true;
}

void CReferencingOperation::setElementPointer(const CElementPointer& pointer) {
    pointer_ = pointer;
    resolve();
}

void CReferencingOperation::setOwnerElement(const MMU::CRcPtr<AElement>& owner) {
    // Without an owner there is no tree to resolve in, so the raw address is dropped too and can't
    // outlive the element.
    if (owner.isNull()) {
        resolvedElement_ = nullptr;
        pointer_.setCombination(nullptr);
        pointer_.invalidate();
        return;
    }
    pointer_.setCombination(owner->getRoot());
    resolve();
}

void CReferencingOperation::relocateReference(const CElementPointer& ownerPosition, const CElementPointer& changed,
                                              bool follow) {
    if (ownerPosition.getPatternNumber() < 0) return;
    if (!follow || !designatesPattern(changed)) return;
    // Owners in front of the changed pattern keep their reference. With pattern 1 changed, an
    // owner in pattern 3 turns a reference 2/0 into 3/0, while an owner in pattern 0 leaves it at
    // 2/0.
    if (ownerPosition.getPatternNumber() < changed.getPatternNumber()) return;
    pointer_.setIndices(ownerPosition.getPatternNumber(), pointer_.getSegmentNumber(), pointer_.getActionNumber());
    pointer_.setCombination(ownerPosition.getCombination());
}

bool CReferencingOperation::resolve() {
    const CElementPointer empty;
    return resolveReferenceInformation(empty, empty, false);
}

}  // namespace USP
