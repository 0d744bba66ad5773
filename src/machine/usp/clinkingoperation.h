#pragma once
// An operand that passes on the value of another operand it shares; built
// only in code, never stored by name.
#include "usp/ioperand.h"

namespace USP {

class CLinkingOperation : public IOperand {
public:
    explicit CLinkingOperation(const COperandPtr& linked = COperandPtr()) { setLinkedOperand(linked); }

    const char* getClassName() override { return "LinkingOperation"; }
    void describeAttributes(SERI::ISerContext&) override {}
    bool canHaveChildOfType(int32_t) override { return false; }
    uint32_t getArity() override { return 1; }
    const std::string& getDescription() override { return describeAs("returns the value of another linked operand"); }
    int32_t getOperandType() override { return LINKING; }
    bool getValue(double& value) override;
    bool isComplete() override;
    COperandPtr makeDeepCopy() override { return COperandPtr(new CLinkingOperation(getLinkedOperand())); }

    COperandPtr getLinkedOperand() const { return getChild(0); }
    // A null operand changes nothing.
    void setLinkedOperand(const COperandPtr& linked) { setChild(0, linked); }
};

}  // namespace USP
