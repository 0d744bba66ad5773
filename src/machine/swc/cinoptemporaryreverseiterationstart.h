#pragma once
// Temporary reverse sewing on, triggered directly.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpTemporaryReverseIterationStart : public CInOperation {
public:
    explicit CInOpTemporaryReverseIterationStart(ISewingController* controller);
};

}  // namespace SWC
