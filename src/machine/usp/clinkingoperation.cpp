/*
 * Takes its value and completeness from one linked child, and has neither while that child is
 * missing.
 */
#include "usp/clinkingoperation.h"

namespace USP {

bool CLinkingOperation::getValue(double& value) {
    IOperand* linked = childAt(0);
    return linked != nullptr && linked->getValue(value);
}

bool CLinkingOperation::isComplete() {
    COperandPtr linked = getLinkedOperand();
    return !linked.isNull() && linked->isComplete();
}

}  // namespace USP
