#include "usp/carithmeticoperation.h"

#include "seri/attributes.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "usp/ioperandfactory.h"

namespace USP {

SERI::IInputStreamer& CArithmeticOperation::read(SERI::IInputStreamer& streamer) {
    staging().clear();
    IComplexType::read(streamer);
    std::vector<IOperand*> items;
    items.swap(staging());
    clearChildren();
    for (IOperand* item : items) {
        COperandPtr operand(item);  // an item beyond the arity goes with this pointer
        addChild(operand);
    }
    return streamer;
}

SERI::IOutputStreamer& CArithmeticOperation::write(SERI::IOutputStreamer& streamer) {
    staging().clear();
    for (uint32_t i = 0; i < getChildCount(); ++i)
        if (IOperand* child = getChild(i).get(); child != nullptr) staging().push_back(child);
    IComplexType::write(streamer);
    staging().clear();
    return streamer;
}

void CArithmeticOperation::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "Child", staging(), getOperandFactory());
}

bool CArithmeticOperation::canHaveChildOfType(int32_t type) {
    return type >= CONSTANT && type <= SMALLER_OR_EQUAL && type != LINKING && type != REFERENCING;
}

bool CArithmeticOperation::isComplete() {
    if (getChildCount() != getArity()) return false;
    for (uint32_t i = 0; i < getChildCount(); ++i) {
        COperandPtr child = getChild(i);
        if (child.isNull() || !child->isComplete()) return false;
    }
    return true;
}

void CArithmeticOperation::addOperands(std::initializer_list<COperandPtr> operands) {
    for (const COperandPtr& operand : operands)
        if (operand.isNull()) return;
    for (const COperandPtr& operand : operands) addChild(operand);
}

bool CArithmeticOperation::fetch(double* values, uint32_t count) const {
    for (uint32_t i = 0; i < count; ++i) {
        values[i] = 0.0;
        if (!getChildValue(i, values[i])) return false;
    }
    return true;
}

void CArithmeticOperation::copyOperands(COperandPtr* copies, uint32_t count) const {
    for (uint32_t i = 0; i < count; ++i) {
        COperandPtr child = getChild(i);
        copies[i] = child.isNull() ? COperandPtr() : child->makeDeepCopy();
    }
}

}  // namespace USP
