#pragma once
// Writes a lateral offset while a lateral change is allowed.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpOffsetX : public CInOperation {
public:
    explicit CInOpOffsetX(ISewingController* controller);
};

}  // namespace SWC
