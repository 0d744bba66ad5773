#include "usp/cbiggeroperation.h"

namespace USP {

const std::string& CBiggerOperation::getDescription() {
    return describeAs("returns true, if OPERAND 1 is bigger than OPERAND 2");
}

bool CBiggerOperation::getValue(double& value) {
    double v[2];
    if (!fetch(v, 2)) return false;
    value = v[0] > v[1] ? 1.0 : 0.0;
    return true;
}

IOperand::COperandPtr CBiggerOperation::makeDeepCopy() {
    COperandPtr c[2];
    copyOperands(c, 2);
    return COperandPtr(new CBiggerOperation(c[0], c[1]));
}

}  // namespace USP
