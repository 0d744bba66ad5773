#include "usp/cdifferenceoperation.h"

namespace USP {

const std::string& CDifferenceOperation::getDescription() {
    return describeAs("returns the value of ( OPERAND 1 - OPERAND 2 )");
}

bool CDifferenceOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2)) return false;
    value = v[0] - v[1];
    return true;
}

IOperand::COperandPtr CDifferenceOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CDifferenceOperation(c[0], c[1]));
}

}  // namespace USP
