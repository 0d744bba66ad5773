#pragma once
// A speed limit request, written unchanged (bound to no id).
#include "swc/cinoperation.h"

namespace SWC {

class CInOpMaxSpeed : public CInOperation {
public:
    explicit CInOpMaxSpeed(ISewingController* controller);
};

}  // namespace SWC
