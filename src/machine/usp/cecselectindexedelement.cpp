#include "usp/cecselectindexedelement.h"

#include "usp/celementpointer.h"

namespace USP {

CECselectIndexedElement::CECselectIndexedElement() : AEditCommand("select indexed element") {
    setArgument(CArgumentPtr(new CArgument("PatternIndex", int32_t{-1})));
    setArgument(CArgumentPtr(new CArgument("SegmentIndex", int32_t{-1})));
    setArgument(CArgumentPtr(new CArgument("ActionIndex", int32_t{-1})));
}

bool CECselectIndexedElement::checkState() { return !getCombination().isNull(); }

bool CECselectIndexedElement::apply() {
    if (!checkState()) return fail(INVALID_STATE, "CECselectIndexedElement::apply()");
    CArgumentPtr pattern = getArgument("PatternIndex");
    CArgumentPtr segment = getArgument("SegmentIndex");
    CArgumentPtr action = getArgument("ActionIndex");
    if (pattern.isNull() || segment.isNull() || action.isNull())
        return fail(INVALID_ARGUMENTS, "CECselectIndexedElement::apply()");
    CElementPointer pointer(getCombination().get(), false);
    AElement* element = pointer.setIndices(pattern->getInt(), segment->getInt(), action->getInt());
    if (element == nullptr) return false;
    CElementVector selection;
    selection.add(element);
    setArgument(CArgumentPtr(new CArgument("NewSelection", selection)));
    return true;
}

bool CECselectIndexedElement::undo() { return canUndo(); }

}  // namespace USP
