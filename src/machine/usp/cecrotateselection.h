#pragma once
// Rotates the actions below the selection about the point (0, 0).
#include "usp/aeditcommand.h"

namespace USP {

class CECrotateSelection : public AEditCommand {
public:
    CECrotateSelection();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECrotateSelection>(); }
    bool undo() override;
    virtual bool checkState();

private:
    bool rotate(double angle);
};

}  // namespace USP
