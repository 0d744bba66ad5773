#pragma once
// Publishes the lateral offset.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpOffsetX : public COutOperation {
public:
    explicit COutOpOffsetX(ISewingController* controller);
};

}  // namespace SWC
