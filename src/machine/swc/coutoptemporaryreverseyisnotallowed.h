#pragma once
// Enables or disables the reverse key by the current element.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpTemporaryReverseYIsNotAllowed : public COutOperation {
public:
    explicit COutOpTemporaryReverseYIsNotAllowed(ISewingController* controller);
};

}  // namespace SWC
