#pragma once
// 1.0 when operand 1 is above operand 2, else 0.0.
#include "usp/carithmeticoperation.h"

namespace USP {

class CBiggerOperation : public CArithmeticOperation {
public:
    CBiggerOperation() = default;
    // The operands only when all are present.
    CBiggerOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "BiggerOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return BIGGER; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
