/*
 * Negates the value fetched from its single operand, so 2.5 becomes -2.5; a failed fetch returns
 * false and leaves the output unwritten.
 */
#include "usp/cnegativeoperation.h"

namespace USP {

const std::string& CNegativeOperation::getDescription() {
    return describeAs("returns the negative value of OPERAND 1");
}

bool CNegativeOperation::getValue(double& value) {
    double v[1];
    if (!fetch(v, 1)) return false;
    value = -v[0];
    return true;
}

IOperand::COperandPtr CNegativeOperation::makeDeepCopy() {
    COperandPtr c[1];
    copyOperands(c, 1);
    return COperandPtr(new CNegativeOperation(c[0]));
}

}  // namespace USP
