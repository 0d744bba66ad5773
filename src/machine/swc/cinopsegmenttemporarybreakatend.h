#pragma once
// A temporary break at the segment's end.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSegmentTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpSegmentTemporaryBreakAtEnd(ISewingController* controller);
};

}  // namespace SWC
