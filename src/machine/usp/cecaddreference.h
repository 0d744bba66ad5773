#pragma once
// Sets an x-offset, x-extent, y-extent or property reference of the one selected segment.
#include <string>

#include "usp/aeditcommand.h"

namespace USP {

class CECaddReference : public AEditCommand {
public:
    CECaddReference();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECaddReference>(); }
    bool undo() override;
    virtual bool checkState();

private:
    bool setReference(const std::string& name, const MMU::CRcPtr<IOperand>& operand);
    bool restoreReference();
};

}  // namespace USP
