#pragma once
// The product of its two operands.
#include "usp/carithmeticoperation.h"

namespace USP {

class CProductOperation : public CArithmeticOperation {
public:
    CProductOperation() = default;
    // The operands only when all are present.
    CProductOperation(const COperandPtr& a, const COperandPtr& b) { addOperands({a, b}); }

    const char* getClassName() override { return "ProductOperation"; }
    uint32_t getArity() override { return 2; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return PRODUCT; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
