#include "usp/clinkingoperation.h"

namespace USP {

bool CLinkingOperation::getValue(double& value) {
    COperandPtr linked = getLinkedOperand();
    return !linked.isNull() && linked->getValue(value);
}

bool CLinkingOperation::isComplete() {
    COperandPtr linked = getLinkedOperand();
    return !linked.isNull() && linked->isComplete();
}

}  // namespace USP
