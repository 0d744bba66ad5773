#pragma once
// Refreshes stitch and snapshot for a new restricted lateral range.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpRestrictedRangeX : public COutOperation {
public:
    explicit COutOpRestrictedRangeX(ISewingController* controller);
};

}  // namespace SWC
