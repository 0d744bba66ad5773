/*
 * Compares two fetched operand values and writes 1.0 or 0.0, so 2 and 3 give 1.0; a failed fetch
 * leaves the result untouched.
 */
#include "usp/csmalleroperation.h"

namespace USP {

const std::string& CSmallerOperation::getDescription() {
    return describeAs("returns true, if OPERAND 1 is smaller than OPERAND 2");
}

bool CSmallerOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2)) return false;
    value = v[0] < v[1] ? 1.0 : 0.0;
    return true;
}

IOperand::COperandPtr CSmallerOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CSmallerOperation(c[0], c[1]));
}

}  // namespace USP
