#pragma once
// Moves and scales the selected actions so that they follow a box; their neighbours keep their place.
#include "usp/aeditcommand.h"

namespace USP {

class CECtrackSelection : public AEditCommand {
public:
    CECtrackSelection();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECtrackSelection>(); }
    bool undo() override;
    virtual bool checkState();

private:
    bool track(bool undo);
};

}  // namespace USP
