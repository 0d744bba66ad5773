#pragma once
// Takes relative changes of the cutting-space width.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpPatternCuttingSpaceWidth : public CInOperation {
public:
    explicit CInOpPatternCuttingSpaceWidth(ISewingController* controller);
};

}  // namespace SWC
