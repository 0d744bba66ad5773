/*
 * Computes a numeric truth value from two operands; when the fetch fails it returns false without
 * writing the output.
 */
#include "usp/cequaloperation.h"

#include <cmath>

namespace USP {

const std::string& CEqualOperation::getDescription() {
    return describeAs("returns true, if the values of OPERAND 1 and OPERAND 2 are the same");
}

bool CEqualOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2)) return false;
    // 0.1 + 0.2 against 0.3 gives 1.0, though the doubles differ.
    value = std::fabs(v[0] - v[1]) < 1e-13 ? 1.0 : 0.0;
    return true;
}

IOperand::COperandPtr CEqualOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CEqualOperation(c[0], c[1]));
}

}  // namespace USP
