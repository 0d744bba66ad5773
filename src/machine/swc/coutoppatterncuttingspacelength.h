#pragma once
// Publishes the cutting-space length, the darning length where it rules.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternCuttingSpaceLength : public COutOperation {
public:
    explicit COutOpPatternCuttingSpaceLength(ISewingController* controller);
};

}  // namespace SWC
