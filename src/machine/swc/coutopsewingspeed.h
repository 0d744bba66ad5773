#pragma once
// Hands the pattern's speed limit to the main drive.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpSewingSpeed : public COutOperation {
public:
    explicit COutOpSewingSpeed(ISewingController* controller);
};

}  // namespace SWC
