#pragma once
// Publishes a tapering length fitted to the pattern.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternTaperingLength : public COutOperation {
public:
    explicit COutOpPatternTaperingLength(ISewingController* controller);
};

}  // namespace SWC
