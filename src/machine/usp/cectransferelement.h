#pragma once
// Moves or copies an element to another owner of the same level.
#include "usp/aeditcommand.h"

namespace USP {

class CECtransferElement : public AEditCommand {
public:
    CECtransferElement();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECtransferElement>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
