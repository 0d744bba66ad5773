#pragma once
// Selects the element at a pattern, segment and action number.
#include "usp/aeditcommand.h"

namespace USP {

class CECselectIndexedElement : public AEditCommand {
public:
    CECselectIndexedElement();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECselectIndexedElement>(); }
    bool undo() override;
    virtual bool checkState();
};

}  // namespace USP
