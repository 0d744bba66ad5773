#pragma once
// Sets the title of the one selected combination, pattern or segment.
#include "usp/aeditcommand.h"

namespace USP {

class CECsetElementTitle : public AEditCommand {
public:
    CECsetElementTitle();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECsetElementTitle>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
