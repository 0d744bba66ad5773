#pragma once
// Hands the directional-sewing thread-tension strategy to the sewing worker.
#include "swc/coutoperation.h"

namespace SWC {

class COutOpThreadTensionStrategyDirectionalSewing : public COutOperation {
public:
    explicit COutOpThreadTensionStrategyDirectionalSewing(ISewingController* controller);
};

}  // namespace SWC
