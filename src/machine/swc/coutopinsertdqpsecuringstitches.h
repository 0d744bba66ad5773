#pragma once
// Follows securing by the stitch regulator.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpInsertDQPSecuringStitches : public COutOperation {
public:
    explicit COutOpInsertDQPSecuringStitches(ISewingController* controller);
};

}  // namespace SWC
