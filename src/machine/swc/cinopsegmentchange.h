#pragma once
// The segment-change key: asks the pattern for its next segment, or restarts
// // at the next segment at once, by the length-control mode.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSegmentChange : public CInOperation {
public:
    explicit CInOpSegmentChange(ISewingController* controller);

    void trigger() override;

private:
    // Restarts at the next segment (0 after the last); with correct the
    // stitch counter is corrected for the stitches sewn meanwhile.
    void changeToNextSegment(bool correct);
};

}  // namespace SWC
