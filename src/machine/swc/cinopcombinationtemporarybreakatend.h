#pragma once
// A temporary break at the combination's end.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpCombinationTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpCombinationTemporaryBreakAtEnd(ISewingController* controller);
};

}  // namespace SWC
