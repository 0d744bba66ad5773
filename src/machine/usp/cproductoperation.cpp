/*
 * Multiplies two operands, so 3 and 4 give 12, and reports failure when fetch does not deliver
 * both.
 */
#include "usp/cproductoperation.h"

namespace USP {

const std::string& CProductOperation::getDescription() {
    return describeAs("returns the value of ( OPERAND 1 * OPERAND 2 )");
}

bool CProductOperation::getValue(double& value) {
    double v[2];
    // On failure value keeps what the caller had in it.
    if (!fetch(v, 2)) return false;
    value = v[0] * v[1];
    return true;
}

IOperand::COperandPtr CProductOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CProductOperation(c[0], c[1]));
}

}  // namespace USP
