#include "usp/cbiggerorequaloperation.h"

namespace USP {

const std::string& CBiggerOrEqualOperation::getDescription() {
    return describeAs("returns true, if OPERAND 1 is bigger than or equal to OPERAND 2");
}

bool CBiggerOrEqualOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2)) return false;
    value = v[0] >= v[1] ? 1.0 : 0.0;
    return true;
}

IOperand::COperandPtr CBiggerOrEqualOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CBiggerOrEqualOperation(c[0], c[1]));
}

}  // namespace USP
