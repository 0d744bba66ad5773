#pragma once
// Hands the pattern's tie-up strategy to the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpTieUpStrategy : public COutOperation {
public:
    explicit COutOpTieUpStrategy(ISewingController* controller);
};

}  // namespace SWC
