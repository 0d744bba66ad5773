/*
 * Chooses between two operand values by the value of a first one.
 */
#include "usp/cconditionaloperation.h"

namespace USP {

const std::string& CConditionalOperation::getDescription() {
    return describeAs("returns the value of OPERAND 2, if OPERAND 1 is true, otherwise returns the value of OPERAND 3");
}

bool CConditionalOperation::getValue(double& value) {
    double v[3];
    if (!fetch(v, 3)) return false;
    // All three values are fetched before the choice; an operand 1 of exactly 0.0 picks operand 3.
    value = v[0] > 0.0 ? v[1] : v[2];
    return true;
}

IOperand::COperandPtr CConditionalOperation::makeDeepCopy() {
    COperandPtr c[3];
    copyOperands(c, 3);
    return COperandPtr(new CConditionalOperation(c[0], c[1], c[2]));
}

}  // namespace USP
