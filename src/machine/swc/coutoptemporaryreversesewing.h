#pragma once
// Applies temporary reverse sewing.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpTemporaryReverseSewing : public COutOperation {
public:
    explicit COutOpTemporaryReverseSewing(ISewingController* controller);
};

}  // namespace SWC
