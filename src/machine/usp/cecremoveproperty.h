#pragma once
// Takes a parameter out of the own parameter set of the one selected element.
#include "usp/aeditcommand.h"

namespace USP {

class CECremoveProperty : public AEditCommand {
public:
    CECremoveProperty();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECremoveProperty>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
