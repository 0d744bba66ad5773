/*
 * Walks through the patterns of the edited combination and calls insertSiblingSegment for those
 * that name a sibling index of 0 or more. Both the index and the mirroring are looked up through
 * siblingParameter. A failed pattern does not stop the walk but makes the whole result false.
 */
#include "usp/cswceditormodifypatternsibling.h"

#include "fatal/assertionfailed.h"
#include "tcsi/ctracescopetimer.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

// The pattern's control input when it has one, otherwise its own property.
CSwcEditor::ParameterPtr siblingParameter(AElement* pattern, int32_t parameterId, CSwcEditor::ParameterPtr input) {
    // The test is for a null pointer alone, so an input that exists without a value still takes
    // precedence over the property.
    return input.isNull() ? pattern->getProperty(parameterId) : input;
}

}  // namespace

bool CSwcEditorModifyPatternSibling::execute() {
    if (trace.isEnabled(TCSI::TL_INFO))
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
              " =========>  CSwcEditorModifyPatternSibling::execute()  aufgerufen  *******");
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, 4,
                                 "USP::CSwcEditorModifyPatternSibling::execute()");
    if (treeEditor() == nullptr || CUspManager::instance()->getProcessor() == nullptr) return false;
    ElementPtr combination = editedCombination();
    TQX_CHECK_AS(!combination.isNull(), "cswceditormodifypatternsibling");
    bool ok = true;
    for (int32_t i = 0; i < combination->getChildCount(); ++i) {
        AElement* pattern = combination->getChild(i);
        if (pattern == nullptr) continue;
        const bool mirrored = boolOf(siblingParameter(pattern, SEW_PATTERN_MIRROR_VERTICAL,
                                                      controlInputOf(pattern, SEW_PATTERN_MIRROR_VERTICAL)),
                                     false);
        const int32_t sibling = longOf(
            siblingParameter(pattern, SEW_PATTERN_SIBLING_INDEX, controlInputOf(pattern, SEW_PATTERN_SIBLING_INDEX)),
            -1);
        // An absent index reads as -1 and means no sibling, while 0 is a valid index. Skipping
        // here, before the mirroring, leaves such patterns untouched.
        if (sibling < 0) continue;
        if (mirrored) pattern->mirrorVertical(false, false, 0.0, 0.0);
        {
            TCSI::CTraceScopeTimer insertTimer(
                timeTrace.source(), TCSI::TL_INFO, 4,
                "USP::CSwcEditorModifyPatternSibling::execute()     in einem Pattern adressiertes Segment einfuegen");
            // The call stands left of && so that it still runs after an earlier pattern has
            // failed.
            ok = insertSiblingSegment(i, sibling) && ok;
        }
        if (mirrored) pattern->mirrorVertical(false, false, 0.0, 0.0);
    }
    return ok;
}

bool CSwcEditorModifyPatternSibling::insertSiblingSegment(int32_t, int32_t) { return false; }

}  // namespace USP
