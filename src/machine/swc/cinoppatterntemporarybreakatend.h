#pragma once
// A temporary break at the current pattern's end, unless the pattern forbids it.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpPatternTemporaryBreakAtEnd(ISewingController* controller);
};

}  // namespace SWC
