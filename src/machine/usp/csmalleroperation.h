#pragma once
// 1.0 when operand 1 is below operand 2, else 0.0.
#include "usp/carithmeticoperation.h"

namespace USP {

class CSmallerOperation : public CArithmeticOperation {
public:
    CSmallerOperation() = default;
    // The operands only when all are present.
    CSmallerOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "SmallerOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return SMALLER; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
