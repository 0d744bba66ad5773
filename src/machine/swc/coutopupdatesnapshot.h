#pragma once
// Refreshes stitch and snapshot, then publishes.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpUpdateSnapShot : public COutOperation {
public:
    explicit COutOpUpdateSnapShot(ISewingController* controller);
};

}  // namespace SWC
