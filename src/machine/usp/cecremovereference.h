#pragma once
// Clears an x-offset, x-extent, y-extent or property reference of the one selected segment.
#include "usp/aeditcommand.h"

namespace USP {

class CECremoveReference : public AEditCommand {
public:
    CECremoveReference();
    bool apply() override;
    bool canApply() override { return checkState(); }
    bool canUndo() override { return checkState(); }
    CCommandPtr clone() override { return cloneAs<CECremoveReference>(); }
    bool undo() override;
    virtual bool checkState();

private:
    bool restoreReference();
};

}  // namespace USP
