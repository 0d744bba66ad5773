#pragma once
// Moves one action by a change of needle position and feeds; the next one keeps its place.
#include "usp/aeditcommand.h"

namespace USP {

class CECtrackPointSelection : public AEditCommand {
public:
    CECtrackPointSelection();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECtrackPointSelection>(); }
    bool undo() override;
    virtual bool checkState();

private:
    bool trackPoint(bool undo);
};

}  // namespace USP
