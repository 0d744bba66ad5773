#include "usp/celementtreeeditor.h"

#include <algorithm>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "usp/ieditcommandfactory.h"
#include "usp/ielementtreeeditorobserver.h"

namespace USP {

namespace {

CElementTreeEditor* theEditor = nullptr;

}  // namespace

void CElementTreeEditor::createInstance() {
    if (theEditor == nullptr) theEditor = new CElementTreeEditor();
}

CElementTreeEditor* CElementTreeEditor::instance() {
    createInstance();
    return theEditor;
}

void CElementTreeEditor::deleteInstance() {
    delete theEditor;
    theEditor = nullptr;
}

CElementTreeEditor::CCommandPtr CElementTreeEditor::prepareCommand(const char* name) {
    TQX_CHECK(commandFactory_ != nullptr);
    CCommandPtr command = commandFactory_->createCommand(name);
    if (command.isNull()) return command;
    command->setScope(combination_, selection_);
    command->setErrorManager(errorManager_);
    command->setElementFactory(elementFactory_);
    command->setOperandFactory(operandFactory_);
    return command;
}

bool CElementTreeEditor::applyCommand(const char* name, CArgumentMap& arguments, bool flag) {
    CCommandPtr command = prepareCommand(name);
    if (command.isNull()) return false;
    command->mergeArguments(arguments);
    if (!command->apply()) return false;
    if (std::strcmp(name, "select element") == 0 || std::strcmp(name, "select indexed element") == 0) {
        takeNewSelection(command);
    } else if (std::strcmp(name, "reset") == 0) {
        reset();
        takeNewCombination(command);
    } else if (recording_) {
        history_.clearRedoStack();
        history_.addCommand(command);
    }
    notifyCommandApplied(command, flag);
    return true;
}

bool CElementTreeEditor::canApplyCommand(const char* name) {
    CCommandPtr command = prepareCommand(name);
    return !command.isNull() && command->canApply();
}

// A command whose undo or redo fails goes back to the stack it came from, so
// that history and tree keep agreeing.
bool CElementTreeEditor::undo(bool flag) {
    if (!recording_) return false;
    CCommandPtr command = history_.undo();
    if (command.isNull()) return false;
    if (!command->undo()) {
        history_.redo();
        return false;
    }
    notifyCommandUndone(command, flag);
    return true;
}

bool CElementTreeEditor::redo(bool flag) {
    if (!recording_) return false;
    CCommandPtr command = history_.redo();
    if (command.isNull()) return false;
    if (!command->apply()) {
        history_.undo();
        return false;
    }
    notifyCommandApplied(command, flag);
    return true;
}

void CElementTreeEditor::enableUndo(bool on) {
    if (recording_ && !on) {
        history_.clearUndoStack();
        history_.clearRedoStack();
    }
    recording_ = on;
}

void CElementTreeEditor::reset() {
    combination_.release();
    history_.clearUndoStack();
    history_.clearRedoStack();
}

void CElementTreeEditor::setCombination(const MMU::CRcPtr<AElement>& combination) {
    if (!combination_.isNull() && !combination.isNull() && combination.get() == combination_.get()) return;
    reset();
    combination_ = combination;
}

void CElementTreeEditor::takeNewSelection(const CCommandPtr& command) {
    AEditCommand::CArgumentPtr selection = command->getArgument("NewSelection");
    TQX_CHECK(!selection.isNull());
    selection_ = selection->getElementVector();
}

void CElementTreeEditor::takeNewCombination(const CCommandPtr& command) {
    AEditCommand::CArgumentPtr argument = command->getArgument("NewCombination");
    TQX_CHECK(!argument.isNull() && argument->getKind() == CArgument::ELEMENT);
    combination_ = argument->getElement();
    TQX_CHECK(!combination_.isNull() && combination_->getUseCount() >= 2);
}

void CElementTreeEditor::addObserver(IElementTreeEditorObserver* observer) {
    if (observer == nullptr || hasObserver(observer)) return;
    observers_.push_back(observer);
}

void CElementTreeEditor::removeObserver(IElementTreeEditorObserver* observer) {
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it != observers_.end()) observers_.erase(it);
}

bool CElementTreeEditor::hasObserver(IElementTreeEditorObserver* observer) {
    return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}

void CElementTreeEditor::notifyCommandApplied(const CCommandPtr& command, bool flag) {
    for (IElementTreeEditorObserver* observer : observers_) observer->onCommandApplied(command, flag);
}

void CElementTreeEditor::notifyCommandUndone(const CCommandPtr& command, bool flag) {
    for (IElementTreeEditorObserver* observer : observers_) observer->onCommandUndone(command, flag);
}

}  // namespace USP
