#pragma once
// The undo and redo stacks of the element tree editor (newest last, no limit).
#include <vector>

#include "usp/aeditcommand.h"

namespace USP {

class CUndoRedoManager {
public:
    using CCommandPtr = AEditCommand::CCommandPtr;

    virtual ~CUndoRedoManager() = default;
    virtual bool canRedo() const { return !redoStack_.empty(); }
    virtual bool canUndo() const { return !undoStack_.empty(); }
    // Moves the newest redo command onto the undo stack and returns it; null when none.
    virtual CCommandPtr redo() { return move(redoStack_, undoStack_); }
    // Moves the newest undo command onto the redo stack and returns it; null when none.
    virtual CCommandPtr undo() { return move(undoStack_, redoStack_); }

    // Pushes a non-null command on the undo stack.
    void addCommand(const CCommandPtr& command);
    void clearRedoStack() { redoStack_.clear(); }
    void clearUndoStack() { undoStack_.clear(); }

private:
    static CCommandPtr move(std::vector<CCommandPtr>& from, std::vector<CCommandPtr>& to);

    std::vector<CCommandPtr> redoStack_;
    std::vector<CCommandPtr> undoStack_;
};

}  // namespace USP
