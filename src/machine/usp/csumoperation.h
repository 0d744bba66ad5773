#pragma once
// The sum of its two operands.
#include "usp/carithmeticoperation.h"

namespace USP {

class CSumOperation : public CArithmeticOperation {
public:
    CSumOperation() = default;
    // The operands only when all are present.
    CSumOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "SumOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return SUM; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
