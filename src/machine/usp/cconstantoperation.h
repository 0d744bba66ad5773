/*
 * Forms a leaf of an operand tree: it accepts no children, is complete from the start, and reading
 * it cannot fail.
 */
#pragma once
// An operand that always yields its stored value.
#include "usp/ioperand.h"

namespace USP {

class CConstantOperation : public IOperand {
public:
    // Yields 0.0 until setValue is called.
    CConstantOperation() = default;
    explicit CConstantOperation(double value) : value_(value) {}

    const char* getClassName() override { return "ConstantOperation"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool canHaveChildOfType(int32_t) override { return false; }
    uint32_t getArity() override { return 0; }
    const std::string& getDescription() override { return describeAs("returns a constant value"); }
    int32_t getOperandType() override { return CONSTANT; }
    bool getValue(double& value) override {
        value = value_;
        return true;
    }
    bool isComplete() override { return true; }
    // The copy takes the value held now; a later setValue on either object does not reach the
    // other.
    COperandPtr makeDeepCopy() override { return COperandPtr(new CConstantOperation(value_)); }

    void setValue(double value) { value_ = value; }

private:
    double value_ = 0.0;
};

}  // namespace USP
