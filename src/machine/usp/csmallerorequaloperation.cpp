/*
 * Compares two fetched operand values and writes 1.0 or 0.0, with equal values such as 3 and 3
 * giving 1.0; a failed fetch leaves the result untouched.
 */
#include "usp/csmallerorequaloperation.h"

namespace USP {

const std::string& CSmallerOrEqualOperation::getDescription() {
    return describeAs("returns true, if OPERAND 1 is smaller than or equal to OPERAND 2");
}

bool CSmallerOrEqualOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2)) return false;
    value = v[0] <= v[1] ? 1.0 : 0.0;
    return true;
}

IOperand::COperandPtr CSmallerOrEqualOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CSmallerOrEqualOperation(c[0], c[1]));
}

}  // namespace USP
