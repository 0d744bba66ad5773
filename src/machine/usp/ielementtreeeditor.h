#pragma once
// The one entry through which an element tree is changed by named edit commands.
#include "mmu/crcptr.h"
#include "usp/aelement.h"
#include "usp/cargumentmap.h"
#include "usp/celementvector.h"

namespace USP {

class IElementTreeEditorObserver;

class IElementTreeEditor {
public:
    virtual ~IElementTreeEditor() = default;
    virtual void addObserver(IElementTreeEditorObserver* observer) = 0;
    // The flag reaches the observers unchanged.
    virtual bool applyCommand(const char* name, CArgumentMap& arguments, bool flag) = 0;
    virtual bool canApplyCommand(const char* name) = 0;
    virtual bool canRedo() = 0;
    virtual bool canUndo() = 0;
    virtual void enableUndo(bool on) = 0;
    virtual MMU::CRcPtr<AElement> getCombination() = 0;
    virtual CElementVector getSelection() = 0;
    virtual bool redo(bool flag) = 0;
    virtual void removeObserver(IElementTreeEditorObserver* observer) = 0;
    virtual void reset() = 0;
    virtual void setCombination(const MMU::CRcPtr<AElement>& combination) = 0;
    virtual bool undo(bool flag) = 0;
};

}  // namespace USP
