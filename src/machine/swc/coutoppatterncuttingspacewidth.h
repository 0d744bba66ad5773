#pragma once
// Publishes the cutting-space width within its limits.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPatternCuttingSpaceWidth : public COutOperation {
public:
    explicit COutOpPatternCuttingSpaceWidth(ISewingController* controller);
};

}  // namespace SWC
