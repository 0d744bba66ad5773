#pragma once
// The process-wide element tree editor: applies commands made by the edit
// command factory to its combination and selection, records them for undo
// when recording is on (off at construction) and tells its observers. No
// lock: one thread at a time.
#include <vector>

#include "usp/cundoredomanager.h"
#include "usp/ielementtreeeditor.h"

namespace USP {

class IEditCommandFactory;
class IElementFactory;
class IErrorManager;
class IOperandFactory;

class CElementTreeEditor : public IElementTreeEditor {
public:
    using CCommandPtr = AEditCommand::CCommandPtr;

    static void createInstance();
    static CElementTreeEditor* instance();
    static void deleteInstance();

    void setEditCommandFactory(IEditCommandFactory* factory) { commandFactory_ = factory; }
    void setElementFactory(IElementFactory* factory) { elementFactory_ = factory; }
    void setErrorManager(IErrorManager* manager) { errorManager_ = manager; }
    void setOperandFactory(IOperandFactory* factory) { operandFactory_ = factory; }

    void addObserver(IElementTreeEditorObserver* observer) override;
    bool applyCommand(const char* name, CArgumentMap& arguments, bool flag) override;
    bool canApplyCommand(const char* name) override;
    bool canRedo() override { return recording_ && history_.canRedo(); }
    bool canUndo() override { return recording_ && history_.canUndo(); }
    void enableUndo(bool on) override;
    MMU::CRcPtr<AElement> getCombination() override { return combination_; }
    CElementVector getSelection() override { return selection_; }
    bool redo(bool flag) override;
    void removeObserver(IElementTreeEditorObserver* observer) override;
    void reset() override;
    void setCombination(const MMU::CRcPtr<AElement>& combination) override;
    bool undo(bool flag) override;
    virtual bool hasObserver(IElementTreeEditorObserver* observer);
    virtual void notifyCommandApplied(const CCommandPtr& command, bool flag);
    virtual void notifyCommandUndone(const CCommandPtr& command, bool flag);

private:
    // A command of the name with scope and services; null for an unknown name.
    CCommandPtr prepareCommand(const char* name);
    void takeNewSelection(const CCommandPtr& command);
    void takeNewCombination(const CCommandPtr& command);

    CElementVector selection_;
    bool recording_ = false;
    CUndoRedoManager history_;
    MMU::CRcPtr<AElement> combination_;
    IEditCommandFactory* commandFactory_ = nullptr;
    std::vector<IElementTreeEditorObserver*> observers_;
    IElementFactory* elementFactory_ = nullptr;
    IErrorManager* errorManager_ = nullptr;
    IOperandFactory* operandFactory_ = nullptr;
};

}  // namespace USP
