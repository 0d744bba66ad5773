#pragma once
// Publishes the lateral balance.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpBalanceX : public COutOperation {
public:
    explicit COutOpBalanceX(ISewingController* controller);
};

}  // namespace SWC
