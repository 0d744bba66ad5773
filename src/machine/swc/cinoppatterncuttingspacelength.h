#pragma once
// Writes the cutting-space or darning length.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternCuttingSpaceLength : public CInOperation {
public:
    explicit CInOpPatternCuttingSpaceLength(ISewingController* controller);
};

}  // namespace SWC
