#pragma once
// Moves one pattern of the combination while patterns are moved.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpChangePatternOffset : public CInOperation {
public:
    explicit CInOpChangePatternOffset(ISewingController* controller);
};

}  // namespace SWC
