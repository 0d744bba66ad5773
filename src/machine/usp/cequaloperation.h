#pragma once
// 1.0 when the operands differ by less than 1e-13, else 0.0.
#include "usp/carithmeticoperation.h"

namespace USP {

class CEqualOperation : public CArithmeticOperation {
public:
    CEqualOperation() = default;
    // The operands only when all are present.
    CEqualOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "EqualOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return EQUAL; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
