#pragma once
// Elongates every pattern of the tree editor's combination by its whole
// elongation factor: each stitch is repeated, in satin style (zig-zag pairs)
// or straight style, after the actions an earlier run inserted are taken out.
// A segment remembers the factor applied to it, so unchanged patterns stay.
#include "usp/cswceditor.h"

namespace USP {

class CSwcEditorElongation : public CSwcEditor {
public:
    using CSwcEditor::CSwcEditor;
    using CSwcEditor::execute;

    // False when a step failed (a broken segment is skipped and counts as a failure).
    bool execute() override;
    // Whether every segment of the pattern carries the pattern's factor.
    virtual bool isElongated(const ElementPtr& combination, int32_t pattern);
    // Whether the inserted actions match the factor.
    virtual bool verifyElongation(const ElementPtr& combination, int32_t pattern);

    bool elongatePattern(const ElementPtr& combination, int32_t pattern);
    bool removeElongation(int32_t pattern);
    bool removeInsertedActions(const ElementPtr& segment, int32_t segmentIndex, int32_t pattern);
    bool elongateSegments(int32_t pattern, int32_t factor);
    bool elongateSatinSegment(const ElementPtr& segment, int32_t factor, int32_t segmentIndex, int32_t pattern);
    bool elongateStraightSegment(const ElementPtr& segment, int32_t factor, int32_t segmentIndex, int32_t pattern);

    // The pattern's SEW_ELONGATION_FACTOR, 1 when absent, limited to 1 .. 5.
    static int32_t factorOf(AElement* pattern);

private:
    // Null, or fewer than two actions: traced and skipped.
    static bool usableSegment(AElement* segment, int32_t pattern, int32_t segmentIndex);
};

}  // namespace USP
