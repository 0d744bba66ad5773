#pragma once
// The segment-change key: asks for the next segment or restarts the current one.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSegmentChange : public CInOperation {
public:
    explicit CInOpSegmentChange(ISewingController* controller);
};

}  // namespace SWC
