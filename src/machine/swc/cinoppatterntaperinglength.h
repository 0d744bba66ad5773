#pragma once
// Writes a tapering length fitted to the pattern.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternTaperingLength : public CInOperation {
public:
    explicit CInOpPatternTaperingLength(ISewingController* controller);
};

}  // namespace SWC
