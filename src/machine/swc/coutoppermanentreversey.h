#pragma once
// Publishes permanent reverse sewing and whether it is allowed.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpPermanentReverseY : public COutOperation {
public:
    explicit COutOpPermanentReverseY(ISewingController* controller);
};

}  // namespace SWC
