#pragma once
// 1.0 when operand 1 is at most operand 2, else 0.0.
#include "usp/carithmeticoperation.h"

namespace USP {

class CSmallerOrEqualOperation : public CArithmeticOperation {
public:
    CSmallerOrEqualOperation() = default;
    // The operands only when all are present.
    CSmallerOrEqualOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "SmallerOrEqualOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return SMALLER_OR_EQUAL; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
