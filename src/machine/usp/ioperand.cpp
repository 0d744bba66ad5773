#include "usp/ioperand.h"

#include "fatal/assertionfailed.h"
#include "usp/aelement.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

[[noreturn]] void refuseOperation(const char* text) {
    trace(TCSI::TL_ERROR, text);
    TQX_FATAL();
}

}  // namespace

IOperand::~IOperand() { children_.clear(); }

void IOperand::addControlLinkObserver(IControlLinkObserver*) { TQX_FATAL(); }

const std::string& IOperand::getDescription() { return describeAs("...default operand description..."); }

MMU::CRcPtr<AElement> IOperand::getElement() {
    refuseOperation("IOperand::getElement()  only valid for referencing operations!");
}

CElementPointer& IOperand::getElementPointer() { refuseOperation("IOperand::getElementPointer()  override needed!"); }

IOperand::CParameterPtr IOperand::getHeldParameter() { return {}; }

IOperand::CParameterPtr IOperand::getParameter() {
    refuseOperation("IOperand::getParameter()  base class does nothing");
}

bool IOperand::getReferencingElement(const CElementPointer&, const CElementPointer&, CElementPointer&) { return false; }

AElement* IOperand::getResolvedElement() { return nullptr; }

void IOperand::notify() { refuseOperation("IOperand::notify()  base class does nothing"); }

void IOperand::removeAllControlLinkObservers() {
    refuseOperation("IOperand::removeAllControlLinkObservers()  base class does nothing");
}

void IOperand::removeControlLinkObserver(IControlLinkObserver*) { TQX_FATAL(); }

void IOperand::reset() { refuseOperation("IOperand::reset()  base class does nothing"); }

bool IOperand::resolveReferenceInformation(const CElementPointer& ownerPosition, const CElementPointer& changed,
                                           bool follow) {
    int32_t failures = 0;
    for (const COperandPtr& child : children_)
        if (!child.isNull() && !child->resolveReferenceInformation(ownerPosition, changed, follow)) ++failures;
    return failures == 0;
}

bool IOperand::resolveReverseReferenceInformation() {
    int32_t failures = 0;
    for (const COperandPtr& child : children_)
        if (!child.isNull() && !child->resolveReverseReferenceInformation()) ++failures;
    return failures == 0;
}

void IOperand::setElementPointer(const CElementPointer&) {
    refuseOperation("IOperand::setElementPointer()  override needed!");
}

bool IOperand::setHeldParameter(const CParameterPtr&) { return false; }

void IOperand::setOwnerElement(const MMU::CRcPtr<AElement>& owner) {
    for (uint32_t i = 0; i < getChildCount(); ++i)
        if (!children_[i].isNull()) children_[i]->setOwnerElement(owner);
}

void IOperand::setParameter(const CParameterPtr&) { refuseOperation("IOperand::setParameter()  override needed!"); }

void IOperand::update() { refuseOperation("IOperand::update()  override needed!"); }

void IOperand::addReference() {
    TQX_CHECK(useCount_ != 0xFFFF);
    ++useCount_;
}

void IOperand::release() {
    TQX_CHECK(useCount_ != 0);
    if (--useCount_ == 0) delete this;
}

void IOperand::addChild(const COperandPtr& operand) {
    if (operand.isNull() || children_.size() >= getArity()) return;
    children_.push_back(operand);
}

void IOperand::setChild(uint32_t index, const COperandPtr& operand) {
    if (operand.isNull()) return;
    if (children_.size() <= index) children_.resize(index + 1);
    children_[index] = operand;
}

IOperand::COperandPtr IOperand::getChild(uint32_t index) const {
    return index < children_.size() ? children_[index] : COperandPtr();
}

int32_t IOperand::getChildIndex(const COperandPtr& operand) const {
    if (operand.isNull()) return -1;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == operand.get()) return static_cast<int32_t>(i);
    return -1;
}

bool IOperand::getChildValue(uint32_t index, double& value) const {
    if (index >= children_.size() || children_[index].isNull()) return false;
    children_[index]->getValue(value);
    return true;
}

bool IOperand::removeChild(const COperandPtr& operand) {
    const int32_t index = getChildIndex(operand);
    if (index < 0) return false;
    children_.erase(children_.begin() + index);
    return true;
}

const std::string& IOperand::describeAs(const char* text) {
    description_ = text;
    return description_;
}

}  // namespace USP
