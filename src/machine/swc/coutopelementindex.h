#pragma once
// Publishes where sewing stands: the element indexes with their ranges, the
// // titles of the current combination, pattern and segment, the current
// // repetition of the segment, and follows the chosen sibling segment.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpElementIndex : public COutOperation {
public:
    explicit COutOpElementIndex(ISewingController* controller);

    void onSOChangeScope(int32_t id) override;
    void onSOChangeValue(int32_t id) override;
    void onSOEnterScope(int32_t id) override;
    void onSOExitScope(int32_t id) override;

private:
    void publishTitle(int32_t id);
    void publishRepetition(int32_t id, const ParameterPtr& index);
    bool isSiblingSelectionActive();
    void followSiblingSegment();

    int32_t itsRepetitionCount = 0;
    int32_t itsLastIndex = 0;
    // Shared by the class: the indexes whose titles were published last, and
    // the segment seen at the action index's last return to 0.
    static int32_t lastCombinationIndex;
    static int32_t lastPatternIndex;
    static int32_t lastSegmentIndex;
    static int32_t lastWrapSegmentIndex;
};

}  // namespace SWC
