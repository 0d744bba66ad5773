#pragma once
// Starts the primed securing chain when the last repeat begins.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpRepeatRemainder : public COutOperation {
public:
    explicit COutOpRepeatRemainder(ISewingController* controller);
};

}  // namespace SWC
