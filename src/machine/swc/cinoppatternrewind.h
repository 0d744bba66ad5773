#pragma once
// Rewinds the combination by the level its trigger or request gives.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternRewind : public CInOperation {
public:
    explicit CInOpPatternRewind(ISewingController* controller);
};

}  // namespace SWC
