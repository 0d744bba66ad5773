#pragma once
// Hands the thread-tension strategy to the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpThreadTensionStrategy : public COutOperation {
public:
    explicit COutOpThreadTensionStrategy(ISewingController* controller);
};

}  // namespace SWC
