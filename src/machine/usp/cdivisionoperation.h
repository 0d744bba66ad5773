#pragma once
// Operand 1 divided by operand 2; no value for a divisor below 1e-13 in size.
#include "usp/carithmeticoperation.h"

namespace USP {

class CDivisionOperation : public CArithmeticOperation {
public:
    CDivisionOperation() = default;
    // The operands only when all are present.
    CDivisionOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "DivisionOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return DIVISION; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
