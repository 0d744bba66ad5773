/*
 * Adds two fetched operand values, so 2 and 3 give 5.0; when the fetch fails it returns false and
 * leaves the result untouched.
 */
#include "usp/csumoperation.h"

namespace USP {

const std::string& CSumOperation::getDescription() {
    return describeAs("returns the value of ( OPERAND 1 + OPERAND 2 )");
}

bool CSumOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2)) return false;
    value = v[0] + v[1];
    return true;
}

IOperand::COperandPtr CSumOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CSumOperation(c[0], c[1]));
}

}  // namespace USP
