#pragma once
// Operand 1 minus operand 2.
#include "usp/carithmeticoperation.h"

namespace USP {

class CDifferenceOperation : public CArithmeticOperation {
public:
    CDifferenceOperation() = default;
    // The operands only when all are present.
    CDifferenceOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "DifferenceOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return DIFFERENCE; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
