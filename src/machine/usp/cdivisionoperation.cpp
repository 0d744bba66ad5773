#include "usp/cdivisionoperation.h"

#include <cmath>

namespace USP {

const std::string& CDivisionOperation::getDescription() {
    return describeAs("returns the value of ( OPERAND 1 / OPERAND 2 )");
}

bool CDivisionOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2) || std::fabs(v[1]) < 1e-13) return false;
    value = v[0] / v[1];
    return true;
}

IOperand::COperandPtr CDivisionOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CDivisionOperation(c[0], c[1]));
}

}  // namespace USP
