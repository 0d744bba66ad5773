#pragma once
// Sets the object id of the one selected combination or pattern (low 16 bits of "NewId").
#include "usp/aeditcommand.h"

namespace USP {

class CECsetElementId : public AEditCommand {
public:
    CECsetElementId();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECsetElementId>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
