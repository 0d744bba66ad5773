#pragma once
// The height of the designated element; only segments have one.
#include "usp/creferencingoperation.h"

namespace USP {

class CHeightOfOperation : public CReferencingOperation {
public:
    CHeightOfOperation() = default;
    explicit CHeightOfOperation(const CElementPointer& pointer) : CReferencingOperation(pointer) {}

    const char* getClassName() override { return "HeightOfOperation"; }
    const std::string& getDescription() override;
    int32_t getOperandType() override { return HEIGHT_OF; }
    // No value without a designated segment.
    bool getValue(double& value) override;
    COperandPtr makeDeepCopy() override { return COperandPtr(new CHeightOfOperation(getElementPointer())); }
};

}  // namespace USP
