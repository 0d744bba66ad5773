#pragma once
// Base of the arithmetic and comparison operations: their operands are the
// children, stored as the collection "Child" and created on reading through
// the operand factory that created the operation.
#include "usp/ioperand.h"

namespace USP {

class CArithmeticOperation : public IOperand {
public:
    // Rebuilds the operands from the read items, dropping those beyond the arity.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    // Kinds 1 to 25 except linking and plain references.
    bool canHaveChildOfType(int32_t type) override;
    // All operands present and complete.
    bool isComplete() override;

protected:
    CArithmeticOperation() = default;
    // All given operands, in order, or none when one is missing.
    void addOperands(std::initializer_list<COperandPtr> operands);
    // The values of the first count operands; false when one does not exist.
    // An operand without a value counts with what it wrote (0.0 as a rule).
    bool fetch(double* values, uint32_t count) const;
    // Deep copies of the first count operands (null where none is).
    void copyOperands(COperandPtr* copies, uint32_t count) const;
};

}  // namespace USP
