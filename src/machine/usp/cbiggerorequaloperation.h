#pragma once
// 1.0 when operand 1 is at least operand 2, else 0.0.
#include "usp/carithmeticoperation.h"

namespace USP {

class CBiggerOrEqualOperation : public CArithmeticOperation {
public:
    CBiggerOrEqualOperation() = default;
    // The operands only when all are present.
    CBiggerOrEqualOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "BiggerOrEqualOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return BIGGER_OR_EQUAL; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
