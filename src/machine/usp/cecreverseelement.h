#pragma once
// Reverses the order of the children of an element.
#include "usp/aeditcommand.h"

namespace USP {

class CECreverseElement : public AEditCommand {
public:
    CECreverseElement();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECreverseElement>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
