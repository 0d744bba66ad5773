#pragma once
// Adds a given or new element of the next level to the one selected element.
#include "usp/aeditcommand.h"

namespace USP {

class CECaddElement : public AEditCommand {
public:
    CECaddElement();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECaddElement>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
