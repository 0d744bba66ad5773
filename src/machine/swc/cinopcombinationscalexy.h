#pragma once
// Rescales every pattern of the combination to a requested combination scale.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpCombinationScaleXY : public CInOperation {
public:
    explicit CInOpCombinationScaleXY(ISewingController* controller);
};

}  // namespace SWC
