#include "usp/cundoredomanager.h"

namespace USP {

void CUndoRedoManager::addCommand(const CCommandPtr& command) {
    if (!command.isNull()) undoStack_.push_back(command);
}

CUndoRedoManager::CCommandPtr CUndoRedoManager::move(std::vector<CCommandPtr>& from, std::vector<CCommandPtr>& to) {
    if (from.empty()) return {};
    CCommandPtr command = from.back();
    from.pop_back();
    to.push_back(command);
    return command;
}

}  // namespace USP
