#pragma once
// Puts a parameter into the own parameter set of the one selected element.
#include "usp/aeditcommand.h"

namespace USP {

class CECaddProperty : public AEditCommand {
public:
    CECaddProperty();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECaddProperty>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
