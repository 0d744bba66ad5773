#pragma once
// Selects a pattern of the combination.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpSelectPattern : public CInOperation {
public:
    explicit CInOpSelectPattern(ISewingController* controller);
};

}  // namespace SWC
