#pragma once
// Selects a segment of the current pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSelectSegment : public CInOperation {
public:
    explicit CInOpSelectSegment(ISewingController* controller);
};

}  // namespace SWC
