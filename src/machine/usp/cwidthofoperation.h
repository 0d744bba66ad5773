#pragma once
// The width of the designated element; only segments have one.
#include "usp/creferencingoperation.h"

namespace USP {

class CWidthOfOperation : public CReferencingOperation {
public:
    CWidthOfOperation() = default;
    explicit CWidthOfOperation(const CElementPointer& pointer) : CReferencingOperation(pointer) {}

    const char* getClassName() override { return "WidthOfOperation"; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return WIDTH_OF; }
    // No value without a designated segment.
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override { return COperandPtr(new CWidthOfOperation(getElementPointer())); }
};

}  // namespace USP
