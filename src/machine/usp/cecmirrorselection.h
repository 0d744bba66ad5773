#pragma once
// Mirrors the actions of the last selected element, reversing their order.
#include "usp/aeditcommand.h"

namespace USP {

class CECmirrorSelection : public AEditCommand {
public:
    CECmirrorSelection();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECmirrorSelection>(); }
    bool undo() override;
    virtual bool checkState();

private:
    bool mirror(bool vertical);
};

}  // namespace USP
