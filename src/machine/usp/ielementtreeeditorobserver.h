#pragma once
// Told by the element tree editor about every applied, redone and undone command.
#include "usp/aeditcommand.h"

namespace USP {

class IElementTreeEditorObserver {
public:
    virtual ~IElementTreeEditorObserver() = default;
    virtual void onCommandApplied(AEditCommand::CCommandPtr command, bool flag) = 0;
    virtual void onCommandUndone(AEditCommand::CCommandPtr command, bool flag) = 0;
};

}  // namespace USP
