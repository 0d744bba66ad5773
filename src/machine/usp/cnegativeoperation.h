#pragma once
// The negative of its operand.
#include "usp/carithmeticoperation.h"

namespace USP {

class CNegativeOperation : public CArithmeticOperation {
public:
    CNegativeOperation() = default;
    // The operand only when it is present.
    explicit CNegativeOperation(const COperandPtr& a) { addOperands({a}); }

    const char* getClassName() override { return "NegativeOperation"; }
    uint32_t getArity() override { return 1; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return NEGATIVE; }
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override;
};

}  // namespace USP
