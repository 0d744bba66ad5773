#pragma once
// Operand 2 when operand 1 is above 0.0, else operand 3.
#include "usp/carithmeticoperation.h"

namespace USP {

class CConditionalOperation : public CArithmeticOperation {
public:
    CConditionalOperation() = default;
    // The operands only when all are present.
    CConditionalOperation(const COperandPtr& a, const COperandPtr& b, const COperandPtr& c) { addOperands({a, b, c}); }

    const char* getClassName() override { return "ConditionalOperation"; }
    uint32_t getArity() override { return 3; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return CONDITIONAL; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
