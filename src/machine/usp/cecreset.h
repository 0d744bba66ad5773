#pragma once
// Makes a new combination (or takes a given one) for the editor to install.
#include "usp/aeditcommand.h"

namespace USP {

class CECreset : public AEditCommand {
public:
    CECreset();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECreset>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
