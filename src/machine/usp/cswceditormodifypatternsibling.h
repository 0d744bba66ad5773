#pragma once
// Puts the segment a pattern names as its sibling into the pattern. The
// insertion itself changes nothing yet and fails, so a combination with such a
// pattern answers false.
#include "usp/cswceditor.h"

namespace USP {

class CSwcEditorModifyPatternSibling : public CSwcEditor {
public:
    using CSwcEditor::CSwcEditor;
    using CSwcEditor::execute;

    // True when no pattern names a sibling.
    bool execute() override;
    // Changes nothing and answers false.
    bool insertSiblingSegment(int32_t pattern, int32_t siblingIndex);
};

}  // namespace USP
