#pragma once
// Sets, toggles or fills the selection from given elements.
#include "usp/aeditcommand.h"

namespace USP {

class CECselectElement : public AEditCommand {
public:
    CECselectElement();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECselectElement>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
