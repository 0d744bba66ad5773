#pragma once
// Removes the one selected element from its owner; the next sibling takes over its step.
#include "usp/aeditcommand.h"

namespace USP {

class CECremoveElement : public AEditCommand {
public:
    CECremoveElement();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECremoveElement>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
